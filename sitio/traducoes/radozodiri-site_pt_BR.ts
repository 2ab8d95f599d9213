<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_BR">
<context>
    <name>AplicacaoSitio</name>
    <message>
        <source>%1 of %2 settings confirmed</source>
        <translation>%1 de %2 configurações confirmadas</translation>
    </message>
</context>
<context>
    <name>Conferencia</name>
    <message>
        <source>nothing to change</source>
        <translation>nada a alterar</translation>
    </message>
    <message>
        <source>%1 will be stored as %2</source>
        <translation>%1 será gravado como %2</translation>
    </message>
</context>
<context>
    <name>ConselhoSitio</name>
    <message>
        <source>the RADOzodiri window, or radozodiri-cli</source>
        <translation>a janela do RADOzodiri ou o radozodiri-cli</translation>
    </message>
</context>
<context>
    <name>FaltasSitio</name>
    <message>
        <source>this is an .xlsx workbook, not CSV text: save it as CSV</source>
        <translation>este é um arquivo .xlsx do Excel, não texto CSV: salve-o como CSV</translation>
    </message>
    <message>
        <source>this is an .ods spreadsheet, not CSV text: save it as CSV</source>
        <translation>esta é uma planilha .ods, não texto CSV: salve-a como CSV</translation>
    </message>
    <message>
        <source>this is an .xls workbook, not CSV text: save it as CSV</source>
        <translation>este é um arquivo .xls do Excel, não texto CSV: salve-o como CSV</translation>
    </message>
    <message>
        <source>this is UTF-16 text, not CSV: save it as CSV</source>
        <translation>este é um texto UTF-16, não CSV: salve-o como CSV</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a dotted IPv4 address (four numbers from 0 to 255, such as 192.168.0.10)</source>
        <translation>&quot;%1&quot; não é um endereço IPv4 com pontos (quatro números de 0 a 255, como 192.168.0.10)</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a port (a whole number from 0 to 99999)</source>
        <translation>&quot;%1&quot; não é uma porta (um número inteiro de 0 a 99999)</translation>
    </message>
    <message>
        <source>output port &quot;%1&quot; is not a port (a whole number from 0 to 99999)</source>
        <translation>a porta de saída &quot;%1&quot; não é uma porta (um número inteiro de 0 a 99999)</translation>
    </message>
    <message>
        <source>&quot;%1&quot; holds &quot;%2&quot;; a name travels as ASCII</source>
        <translation>&quot;%1&quot; contém &quot;%2&quot;; um nome é enviado em ASCII</translation>
    </message>
    <message>
        <source>&quot;%1&quot; has %2 characters; a name has at most %3</source>
        <translation>&quot;%1&quot; tem %2 caracteres; um nome tem no máximo %3</translation>
    </message>
    <message>
        <source>&quot;%1&quot; holds a control character; a name has printable ASCII characters only</source>
        <translation>&quot;%1&quot; contém um caractere de controle; um nome só tem caracteres ASCII imprimíveis</translation>
    </message>
    <message>
        <source>&quot;%1&quot; holds &quot;#&quot;, which would end the command early</source>
        <translation>&quot;%1&quot; contém &quot;#&quot;, que encerraria o comando antes da hora</translation>
    </message>
    <message>
        <source>unknown column &quot;%1&quot;</source>
        <translation>coluna desconhecida &quot;%1&quot;</translation>
    </message>
    <message>
        <source>its discovery reply does not carry its ports, and the port command sets both: give both ports</source>
        <translation>a resposta de descoberta dela não traz as portas, e o comando de portas define as duas: informe as duas portas</translation>
    </message>
    <message>
        <source>it shares %1 with other units, and its settings sent there would reach them all: give it an address of its own</source>
        <translation>ela divide %1 com outras unidades, e as configurações enviadas para lá chegariam a todas: dê a ela um endereço próprio</translation>
    </message>
    <message>
        <source>line %1 skipped: the header is line %2</source>
        <translation>linha %1 ignorada: o cabeçalho é a linha %2</translation>
    </message>
    <message>
        <source>lines %1 to %2 skipped: the header is line %3</source>
        <translation>linhas %1 a %2 ignoradas: o cabeçalho é a linha %3</translation>
    </message>
    <message>
        <source>%1 will be stored as %2</source>
        <translation>%1 será gravado como %2</translation>
    </message>
    <message>
        <source>line %1, serial %2: %3</source>
        <translation>linha %1, série %2: %3</translation>
    </message>
    <message>
        <source>line %1: %2</source>
        <translation>linha %1: %2</translation>
    </message>
    <message>
        <source>name</source>
        <comment>a setting</comment>
        <translation>nome</translation>
    </message>
    <message>
        <source>ip</source>
        <comment>a setting</comment>
        <translation>endereço</translation>
    </message>
    <message>
        <source>server</source>
        <comment>a setting</comment>
        <translation>servidor</translation>
    </message>
    <message>
        <source>gateway</source>
        <comment>a setting</comment>
        <translation>gateway</translation>
    </message>
    <message>
        <source>mask</source>
        <comment>a setting</comment>
        <translation>máscara</translation>
    </message>
    <message>
        <source>in-port</source>
        <comment>a setting</comment>
        <translation>porta de entrada</translation>
    </message>
    <message>
        <source>out-port</source>
        <comment>a setting</comment>
        <translation>porta de saída</translation>
    </message>
    <message>
        <source>ports</source>
        <comment>a setting</comment>
        <translation>portas</translation>
    </message>
</context>
<context>
    <name>IniciaSitio</name>
    <message>
        <source>Commission a whole site of access-control units from a table.</source>
        <translation>Comissiona um site inteiro de unidades de controle de acesso a partir de uma tabela.</translation>
    </message>
    <message>
        <source>A plan to open.</source>
        <translation>Um plano a abrir.</translation>
    </message>
</context>
<context>
    <name>JanelaSitio</name>
    <message>
        <source>The search failed: %1</source>
        <translation>A procura falhou: %1</translation>
    </message>
    <message>
        <source>The commission stopped: %1</source>
        <translation>O comissionamento parou: %1</translation>
    </message>
    <message>
        <source>RADOzodiri – site</source>
        <translation>RADOzodiri – site</translation>
    </message>
    <message>
        <source>&amp;Adapter:</source>
        <translation>&amp;Adaptador:</translation>
    </message>
    <message>
        <source>All adapters</source>
        <translation>Todos os adaptadores</translation>
    </message>
    <message>
        <source>&amp;Search</source>
        <translation>Pr&amp;ocurar</translation>
    </message>
    <message>
        <source>&amp;Retry</source>
        <translation>&amp;Tentar de novo</translation>
    </message>
    <message>
        <source>&amp;Open plan…</source>
        <translation>A&amp;brir plano…</translation>
    </message>
    <message>
        <source>Sa&amp;ve plan…</source>
        <translation>Sal&amp;var plano…</translation>
    </message>
    <message>
        <source>Fill a&amp;ddresses…</source>
        <translation>Preencher &amp;endereços…</translation>
    </message>
    <message>
        <source>Fill &amp;names…</source>
        <translation>Preencher &amp;nomes…</translation>
    </message>
    <message>
        <source>C&amp;heck</source>
        <translation>Veri&amp;ficar</translation>
    </message>
    <message>
        <source>Set &amp;up readers</source>
        <translation>Configurar &amp;leitoras</translation>
    </message>
    <message>
        <source>&amp;Commission</source>
        <translation>&amp;Comissionar</translation>
    </message>
    <message>
        <source>S&amp;top</source>
        <translation>&amp;Parar</translation>
    </message>
    <message>
        <source>Save r&amp;ecord…</source>
        <translation>Salvar re&amp;gistro…</translation>
    </message>
    <message>
        <source>Onl&amp;y rows that need attention</source>
        <translation>&amp;Só as linhas que pedem atenção</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Opções</translation>
    </message>
    <message>
        <source>&amp;Wait for answers (ms):</source>
        <translation>Esperar &amp;respostas (ms):</translation>
    </message>
    <message>
        <source>Retr&amp;ies:</source>
        <translation>Tentat&amp;ivas:</translation>
    </message>
    <message>
        <source>by time</source>
        <translation>por tempo</translation>
    </message>
    <message>
        <source>Re-sends of an unanswered command, and rounds for a setting that no search shows yet. Empty: %1 rounds, and each command sent again after about the unit&apos;s own round trip, for up to %2 times the wait.</source>
        <translation>Reenvios de um comando sem resposta, e rodadas para uma configuração que nenhuma procura mostra ainda. Vazio: %1 rodadas, e cada comando enviado de novo após mais ou menos o tempo de ida e volta da própria unidade, por até %2 vezes a espera.</translation>
    </message>
    <message>
        <source>Units</source>
        <translation>Unidades</translation>
    </message>
    <message>
        <source>Summary</source>
        <translation>Resumo</translation>
    </message>
    <message>
        <source>Progress of the site</source>
        <translation>Andamento do site</translation>
    </message>
    <message>
        <source>Notice</source>
        <translation>Aviso</translation>
    </message>
    <message>
        <source>Why Commission is off</source>
        <translation>Por que Comissionar está desligado</translation>
    </message>
    <message>
        <source>UDP port 38 is held by another program: close the RADOzodiri window or radozodiri-cli, then press Retry.</source>
        <translation>A porta UDP 38 está ocupada por outro programa: feche a janela do RADOzodiri ou o radozodiri-cli e clique em Tentar de novo.</translation>
    </message>
    <message>
        <source>The link cannot be opened: %1</source>
        <translation>Não foi possível abrir a comunicação: %1</translation>
    </message>
    <message numerus="yes">
        <source>%n datagram(s) dropped: they arrived faster than they were read. Search again to see every unit.</source>
        <translation>
            <numerusform>%n datagrama descartado: chegou mais depressa do que foi lido. Procure de novo para ver todas as unidades.</numerusform>
            <numerusform>%n datagramas descartados: chegaram mais depressa do que foram lidos. Procure de novo para ver todas as unidades.</numerusform>
        </translation>
    </message>
    <message>
        <source>The listener on UDP port 38 failed (%1); it is being restored.</source>
        <translation>A escuta na porta UDP 38 falhou (%1); ela está sendo restaurada.</translation>
    </message>
    <message>
        <source>The listener on UDP port 38 listens again.</source>
        <translation>A escuta na porta UDP 38 voltou a funcionar.</translation>
    </message>
    <message>
        <source>Searching…</source>
        <translation>Procurando…</translation>
    </message>
    <message>
        <source>Check: no units found</source>
        <translation>Verificação: nenhuma unidade encontrada</translation>
    </message>
    <message>
        <source>nothing would change</source>
        <translation>nada seria alterado</translation>
    </message>
    <message>
        <source>every planned unit found</source>
        <translation>todas as unidades do plano encontradas</translation>
    </message>
    <message numerus="yes">
        <source>Check: %n unit(s) found</source>
        <translation>
            <numerusform>Verificação: %n unidade encontrada</numerusform>
            <numerusform>Verificação: %n unidades encontradas</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n would change</source>
        <translation>
            <numerusform>%n seria alterada</numerusform>
            <numerusform>%n seriam alteradas</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n planned unit(s) not found</source>
        <translation>
            <numerusform>%n unidade do plano não encontrada</numerusform>
            <numerusform>%n unidades do plano não encontradas</numerusform>
        </translation>
    </message>
    <message>
        <source>nothing was sent but the search</source>
        <translation>nada foi enviado além da procura</translation>
    </message>
    <message>
        <source>Commission is off: the link is not open (see above).</source>
        <translation>Comissionar está desligado: a comunicação não está aberta (veja acima).</translation>
    </message>
    <message>
        <source>Commission is off: there is no plan. Open one, or type the new values in the table.</source>
        <translation>Comissionar está desligado: não há plano. Abra um ou digite os novos valores na tabela.</translation>
    </message>
    <message numerus="yes">
        <source>Commission is off: the plan has %n fault(s); the marked cells say what is wrong.</source>
        <translation>
            <numerusform>Comissionar está desligado: o plano tem %n erro; a célula marcada diz o que está errado.</numerusform>
            <numerusform>Comissionar está desligado: o plano tem %n erros; as células marcadas dizem o que está errado.</numerusform>
        </translation>
    </message>
    <message>
        <source>Commission is off: search first, so that the plan can be checked against the units.</source>
        <translation>Comissionar está desligado: procure antes, para que o plano seja conferido com as unidades.</translation>
    </message>
    <message>
        <source>Commission is off: the plan is not checked yet.</source>
        <translation>Comissionar está desligado: o plano ainda não foi conferido.</translation>
    </message>
    <message>
        <source>%1 of %2 units confirmed, %3 failed, %4 under way</source>
        <translation>%1 de %2 unidades confirmadas, %3 com falha, %4 em andamento</translation>
    </message>
    <message>
        <source>Press Search to find the units, or open a plan.</source>
        <translation>Clique em Procurar para encontrar as unidades, ou abra um plano.</translation>
    </message>
    <message>
        <source>no units found</source>
        <translation>nenhuma unidade encontrada</translation>
    </message>
    <message numerus="yes">
        <source>%n unit(s) found</source>
        <translation>
            <numerusform>%n unidade encontrada</numerusform>
            <numerusform>%n unidades encontradas</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n in the plan</source>
        <translation>
            <numerusform>%n no plano</numerusform>
            <numerusform>%n no plano</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n fault(s)</source>
        <translation>
            <numerusform>%n erro</numerusform>
            <numerusform>%n erros</numerusform>
        </translation>
    </message>
    <message>
        <source>Cannot read the plan %1: %2</source>
        <translation>Não foi possível ler o plano %1: %2</translation>
    </message>
    <message>
        <source>The plan %1 cannot be opened: %2</source>
        <translation>O plano %1 não pode ser aberto: %2</translation>
    </message>
    <message>
        <source>Plan %1: %2</source>
        <translation>Plano %1: %2</translation>
    </message>
    <message>
        <source>The plan&apos;s ranges are searched too: %1</source>
        <translation>As faixas do plano também são procuradas: %1</translation>
    </message>
    <message>
        <source>Cannot write the plan %1: %2</source>
        <translation>Não foi possível gravar o plano %1: %2</translation>
    </message>
    <message>
        <source>There is no record yet: it is written at the end of a commission.</source>
        <translation>Ainda não há registro: ele é feito no fim de um comissionamento.</translation>
    </message>
    <message>
        <source>Cannot write the record %1: %2</source>
        <translation>Não foi possível gravar o registro %1: %2</translation>
    </message>
    <message>
        <source>Record saved: %1</source>
        <translation>Registro salvo: %1</translation>
    </message>
    <message>
        <source>Select the rows to fill first.</source>
        <translation>Selecione antes as linhas a preencher.</translation>
    </message>
    <message>
        <source>Fill addresses: %1</source>
        <translation>Preencher endereços: %1</translation>
    </message>
    <message>
        <source>Fill names: %1</source>
        <translation>Preencher nomes: %1</translation>
    </message>
    <message>
        <source>Open plan</source>
        <translation>Abrir plano</translation>
    </message>
    <message>
        <source>Plans (*.csv *.txt);;All files (*)</source>
        <translation>Planos (*.csv *.txt);;Todos os arquivos (*)</translation>
    </message>
    <message>
        <source>Save plan</source>
        <translation>Salvar plano</translation>
    </message>
    <message>
        <source>Plans (*.csv)</source>
        <translation>Planos (*.csv)</translation>
    </message>
    <message>
        <source>Save record</source>
        <translation>Salvar registro</translation>
    </message>
    <message>
        <source>Records (*.csv)</source>
        <translation>Registros (*.csv)</translation>
    </message>
    <message>
        <source>record-%1.csv</source>
        <translation>registro-%1.csv</translation>
    </message>
    <message>
        <source>Fill addresses</source>
        <translation>Preencher endereços</translation>
    </message>
    <message>
        <source>First address (the selected rows, in the table&apos;s order; addresses in use are skipped):</source>
        <translation>Primeiro endereço (as linhas selecionadas, na ordem da tabela; endereços em uso são pulados):</translation>
    </message>
    <message>
        <source>Fill names</source>
        <translation>Preencher nomes</translation>
    </message>
    <message>
        <source>Name pattern, {n} for the number (e.g. PORTA {n}):</source>
        <translation>Modelo do nome, {n} para o número (por exemplo PORTA {n}):</translation>
    </message>
    <message>
        <source>First number:</source>
        <translation>Primeiro número:</translation>
    </message>
    <message>
        <source>A commission is under way. Stop it first, then close?</source>
        <translation>Um comissionamento está em andamento. Pará-lo e depois fechar?</translation>
    </message>
    <message>
        <source>The search was stopped: the table is as it was before it.</source>
        <translation>A procura foi parada: a tabela está como estava antes dela.</translation>
    </message>
    <message>
        <source>Search addresses…</source>
        <translation>Procurar en&amp;dereços…</translation>
    </message>
    <message>
        <source>Search addresses</source>
        <translation>Procurar endereços</translation>
    </message>
    <message>
        <source>Units behind a router, which no broadcast reaches: the addresses to ask one by one besides the broadcast, as an address, a block (10.20.0.0/22), a range (10.20.0.10-200) or a comma-separated list of these. Every search and Commission sweep them; empty: the broadcast alone.</source>
        <translation>Unidades atrás de um roteador, que nenhum broadcast alcança: os endereços a perguntar um a um além do broadcast, como um endereço, um bloco (10.20.0.0/22), uma faixa (10.20.0.10-200) ou uma lista destes separada por vírgulas. Toda procura e o Comissionar os varrem; vazio: só o broadcast.</translation>
    </message>
</context>
<context>
    <name>Juncao</name>
    <message>
        <source>the plan is empty: it needs a header line with a &quot;serial&quot; column</source>
        <translation>o plano está vazio: ele precisa de uma linha de cabeçalho com uma coluna &quot;serial&quot;</translation>
    </message>
    <message>
        <source>the column &quot;%1&quot; is not one of the plan&apos;s: it was left out</source>
        <translation>a coluna &quot;%1&quot; não é do plano: foi deixada de fora</translation>
    </message>
    <message>
        <source>the plan has no &quot;serial&quot; column</source>
        <translation>o plano não tem uma coluna &quot;serial&quot;</translation>
    </message>
    <message>
        <source>line %1 has more cells than the header: the ones beyond it were left out</source>
        <translation>a linha %1 tem mais células que o cabeçalho: as excedentes foram deixadas de fora</translation>
    </message>
</context>
<context>
    <name>ModeloSitio</name>
    <message>
        <source>unknown</source>
        <translation>desconhecidas</translation>
    </message>
    <message>
        <source>waiting</source>
        <translation>aguardando</translation>
    </message>
    <message>
        <source>moving its address</source>
        <translation>mudando o endereço</translation>
    </message>
    <message>
        <source>settings %1 of %2</source>
        <translation>configurações %1 de %2</translation>
    </message>
    <message>
        <source>set-up %1 of %2</source>
        <translation>configuração padrão %1 de %2</translation>
    </message>
    <message>
        <source>checking by a search</source>
        <translation>conferindo por uma procura</translation>
    </message>
    <message>
        <source>confirmed</source>
        <translation>confirmada</translation>
    </message>
    <message>
        <source>failed: %1</source>
        <translation>falhou: %1</translation>
    </message>
    <message>
        <source>stopped</source>
        <translation>parada</translation>
    </message>
    <message>
        <source>stopped: %1</source>
        <translation>parada: %1</translation>
    </message>
    <message numerus="yes">
        <source>%n fault(s) in the plan</source>
        <translation>
            <numerusform>%n erro no plano</numerusform>
            <numerusform>%n erros no plano</numerusform>
        </translation>
    </message>
    <message>
        <source>not found</source>
        <translation>não encontrada</translation>
    </message>
    <message>
        <source>nothing to change</source>
        <translation>nada a alterar</translation>
    </message>
    <message>
        <source>%1 (shared by %2)</source>
        <translation>%1 (usado por %2 unidades)</translation>
    </message>
    <message>
        <source>%1 units answer from this address</source>
        <translation>%1 unidades respondem deste endereço</translation>
    </message>
    <message>
        <source>%1, fault: %2</source>
        <translation>%1, erro: %2</translation>
    </message>
    <message>
        <source>state: %1</source>
        <translation>situação: %1</translation>
    </message>
    <message>
        <source>none</source>
        <translation>nenhuma</translation>
    </message>
    <message>
        <source>State</source>
        <translation>Situação</translation>
    </message>
    <message>
        <source>Serial</source>
        <translation>Série</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Endereço</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>Modelo</translation>
    </message>
    <message>
        <source>Firmware</source>
        <translation>Firmware</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nome</translation>
    </message>
    <message>
        <source>MAC</source>
        <translation>MAC</translation>
    </message>
    <message>
        <source>Mask</source>
        <translation>Máscara</translation>
    </message>
    <message>
        <source>Gateway</source>
        <translation>Gateway</translation>
    </message>
    <message>
        <source>Server</source>
        <translation>Servidor</translation>
    </message>
    <message>
        <source>Ports (in/out)</source>
        <translation>Portas (entrada/saída)</translation>
    </message>
    <message>
        <source>New address</source>
        <translation>Novo endereço</translation>
    </message>
    <message>
        <source>New name</source>
        <translation>Novo nome</translation>
    </message>
    <message>
        <source>New mask</source>
        <translation>Nova máscara</translation>
    </message>
    <message>
        <source>New gateway</source>
        <translation>Novo gateway</translation>
    </message>
    <message>
        <source>New server</source>
        <translation>Novo servidor</translation>
    </message>
    <message>
        <source>New in port</source>
        <translation>Nova porta de entrada</translation>
    </message>
    <message>
        <source>New out port</source>
        <translation>Nova porta de saída</translation>
    </message>
    <message>
        <source>Reader</source>
        <translation>Leitora</translation>
    </message>
    <message>
        <source>Changes</source>
        <translation>Alterações</translation>
    </message>
    <message>
        <source>by address</source>
        <translation>por endereço</translation>
    </message>
    <message>
        <source>Reached</source>
        <translation>Alcançada</translation>
    </message>
</context>
<context>
    <name>Preenchimento</name>
    <message>
        <source>&quot;%1&quot; is not an IPv4 address</source>
        <translation>&quot;%1&quot; não é um endereço IPv4</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a network mask</source>
        <translation>&quot;%1&quot; não é uma máscara de rede</translation>
    </message>
    <message>
        <source>the network of %1 with mask %2 has only %3 free addresses from %1 on, and %4 rows are selected</source>
        <translation>a rede de %1 com máscara %2 só tem %3 endereços livres a partir de %1, e há %4 linhas selecionadas</translation>
    </message>
    <message>
        <source>the pattern &quot;%1&quot; has no {n} for the number</source>
        <translation>o modelo &quot;%1&quot; não tem {n} para o número</translation>
    </message>
</context>
<context>
    <name>TextoDesfecho</name>
    <message>
        <source>not sent: interrupted</source>
        <translation>não enviada: interrompido</translation>
    </message>
    <message>
        <source>not sent: an earlier setting failed</source>
        <translation>não enviada: uma configuração anterior falhou</translation>
    </message>
    <message>
        <source>interrupted while waiting for the answer: the address may already have changed</source>
        <translation>interrompido à espera da resposta: o endereço pode já ter mudado</translation>
    </message>
    <message>
        <source>interrupted while waiting for the answer</source>
        <translation>interrompido à espera da resposta</translation>
    </message>
    <message>
        <source>taken, not confirmed: interrupted</source>
        <translation>aceita, não confirmada: interrompido</translation>
    </message>
    <message>
        <source>the unit did not answer the final search</source>
        <translation>a unidade não respondeu à procura final</translation>
    </message>
    <message>
        <source>no acknowledgement, and no search shows this unit&apos;s ports</source>
        <translation>sem confirmação de recebimento, e nenhuma procura mostra as portas desta unidade</translation>
    </message>
    <message>
        <source>the final search shows %1</source>
        <translation>a procura final mostra %1</translation>
    </message>
    <message>
        <source>refused: the unit answered %1</source>
        <translation>recusada: a unidade respondeu %1</translation>
    </message>
    <message>
        <source>interrupted</source>
        <translation>interrompida</translation>
    </message>
    <message>
        <source>not run: the unit did not answer the search</source>
        <translation>não executada: a unidade não respondeu à procura</translation>
    </message>
    <message>
        <source>not run: it shares %1 with other units; give it an ip of its own in the plan</source>
        <translation>não executada: a unidade divide %1 com outras unidades; dê a ela um endereço próprio no plano</translation>
    </message>
    <message>
        <source>not confirmed</source>
        <translation>não confirmada</translation>
    </message>
    <message>
        <source>set-up: %1</source>
        <translation>configuração padrão: %1</translation>
    </message>
</context>
<context>
    <name>TextoFaixa</name>
    <message>
        <source>%1, line %2</source>
        <translation>%1, linha %2</translation>
    </message>
    <message>
        <source>%1: no address given</source>
        <translation>%1: nenhum endereço informado</translation>
    </message>
    <message>
        <source>%1: an empty item in &quot;%2&quot;</source>
        <translation>%1: um item vazio em &quot;%2&quot;</translation>
    </message>
    <message>
        <source>%1: &quot;%2&quot; is not an address, a block (10.20.0.0/22) or a range (10.20.0.10-200) of dotted IPv4 addresses</source>
        <translation>%1: &quot;%2&quot; não é um endereço, um bloco (10.20.0.0/22) nem uma faixa (10.20.0.10-200) de endereços IPv4 com pontos</translation>
    </message>
    <message>
        <source>%1: &quot;%2&quot;: the prefix after / must be a number from 0 to 32</source>
        <translation>%1: &quot;%2&quot;: o prefixo depois da / deve ser um número de 0 a 32</translation>
    </message>
    <message>
        <source>%1: &quot;%2&quot; ends before it starts</source>
        <translation>%1: &quot;%2&quot; termina antes de começar</translation>
    </message>
    <message>
        <source>the ranges hold %1 addresses; one search sweeps at most %2 (a /16): split them into several searches</source>
        <translation>as faixas somam %1 endereços; uma procura varre no máximo %2 (um /16): divida-as em várias procuras</translation>
    </message>
</context>
<context>
    <name>TextoFalhas</name>
    <message>
        <source>UDP port %1 is held by another program (%2): only one of them can listen for the units at a time; close it and try again</source>
        <translation>A porta UDP %1 está ocupada por outro programa (%2): só um deles pode escutar as unidades de cada vez; feche-o e tente de novo</translation>
    </message>
    <message>
        <source>UDP port %1 is a privileged port: run as root, or give the program the right to bind it (setcap cap_net_bind_service=+ep %2)</source>
        <translation>A porta UDP %1 é privilegiada: execute como root ou dê ao programa o direito de usá-la (setcap cap_net_bind_service=+ep %2)</translation>
    </message>
    <message>
        <source>cannot listen on UDP port %1: %2</source>
        <translation>não é possível escutar na porta UDP %1: %2</translation>
    </message>
    <message>
        <source>there is no network adapter &quot;%1&quot; (adapters with an IPv4 address: %2)</source>
        <translation>não existe o adaptador de rede &quot;%1&quot; (adaptadores com endereço IPv4: %2)</translation>
    </message>
    <message>
        <source>none</source>
        <translation>nenhum</translation>
    </message>
    <message>
        <source>the network adapter &quot;%1&quot; is down or has no IPv4 address</source>
        <translation>o adaptador de rede &quot;%1&quot; está desligado ou não tem endereço IPv4</translation>
    </message>
    <message>
        <source>cannot open the sending socket: %1</source>
        <translation>não é possível abrir o socket de envio: %1</translation>
    </message>
    <message>
        <source>no network adapter is up with an IPv4 address: there is nothing to send a broadcast through</source>
        <translation>nenhum adaptador de rede ativo tem endereço IPv4: não há por onde enviar um broadcast</translation>
    </message>
    <message>
        <source>the broadcast through %1 was refused: %2</source>
        <translation>o broadcast por %1 foi recusado: %2</translation>
    </message>
    <message>
        <source>the broadcast was refused: %1</source>
        <translation>o broadcast foi recusado: %1</translation>
    </message>
    <message>
        <source>cannot send to %1: %2</source>
        <translation>não é possível enviar para %1: %2</translation>
    </message>
    <message>
        <source>the listener on UDP port %1 failed and has not recovered: %2</source>
        <translation>a escuta na porta UDP %1 falhou e não se recuperou: %2</translation>
    </message>
    <message>
        <source>%1 refused: %2</source>
        <translation>%1 recusado: %2</translation>
    </message>
    <message>
        <source>no answer to %1</source>
        <translation>sem resposta a %1</translation>
    </message>
    <message numerus="yes">
        <source>no answer to %1 after %n re-send(s)</source>
        <translation>
            <numerusform>sem resposta a %1 após %n reenvio</numerusform>
            <numerusform>sem resposta a %1 após %n reenvios</numerusform>
        </translation>
    </message>
    <message>
        <source>shares its address with other units: give it an address of its own first (set --serial %1 ip NEW-IP, or apply)</source>
        <translation>divide seu endereço com outras unidades: dê a ela primeiro um endereço próprio (set --serial %1 ip NOVO-IP, ou apply)</translation>
    </message>
    <message>
        <source>firmware version &quot;%1&quot; has no number at characters 3 and 4 (%2)</source>
        <translation>a versão de firmware &quot;%1&quot; não tem número nos caracteres 3 e 4 (%2)</translation>
    </message>
    <message>
        <source>did not answer the search</source>
        <translation>não respondeu à procura</translation>
    </message>
    <message>
        <source>not run: the unit&apos;s settings were not all confirmed</source>
        <translation>não executada: nem todas as configurações da unidade foram confirmadas</translation>
    </message>
</context>
<context>
    <name>TextoFaltas</name>
    <message>
        <source>this is an .xlsx workbook, not CSV text: save it as CSV (Excel: Save As, &quot;CSV UTF-8&quot;; LibreOffice: Save As, &quot;Text CSV&quot;)</source>
        <translation>este é um arquivo .xlsx do Excel, não texto CSV: salve-o como CSV (Excel: Salvar como, &quot;CSV UTF-8&quot;; LibreOffice: Salvar como, &quot;Texto CSV&quot;)</translation>
    </message>
    <message>
        <source>this is an .ods spreadsheet, not CSV text: save it as CSV (LibreOffice: Save As, &quot;Text CSV&quot;)</source>
        <translation>esta é uma planilha .ods, não texto CSV: salve-a como CSV (LibreOffice: Salvar como, &quot;Texto CSV&quot;)</translation>
    </message>
    <message>
        <source>this is an .xls workbook, not CSV text: save it as CSV (Excel: Save As, &quot;CSV UTF-8&quot;)</source>
        <translation>este é um arquivo .xls do Excel, não texto CSV: salve-o como CSV (Excel: Salvar como, &quot;CSV UTF-8&quot;)</translation>
    </message>
    <message>
        <source>this is a ZIP archive, not CSV text: save the plan as CSV</source>
        <translation>este é um arquivo ZIP, não texto CSV: salve o plano como CSV</translation>
    </message>
    <message>
        <source>this is UTF-16 text (Excel&apos;s &quot;Unicode text&quot;), not CSV: save it as CSV (Excel: Save As, &quot;CSV UTF-8&quot;)</source>
        <translation>este é um texto UTF-16 (o &quot;Texto Unicode&quot; do Excel), não CSV: salve-o como CSV (Excel: Salvar como, &quot;CSV UTF-8&quot;)</translation>
    </message>
    <message>
        <source>this file holds NUL bytes, which no CSV text has: save the plan as CSV</source>
        <translation>este arquivo contém bytes NUL, que nenhum texto CSV tem: salve o plano como CSV</translation>
    </message>
    <message>
        <source>the plan is empty: it needs a header line with a &quot;serial&quot; column</source>
        <translation>o plano está vazio: ele precisa de uma linha de cabeçalho com uma coluna &quot;serial&quot;</translation>
    </message>
    <message>
        <source>a quote (&quot;) opens a cell that never closes</source>
        <translation>uma aspa (&quot;) abre uma célula que nunca se fecha</translation>
    </message>
    <message>
        <source>unknown column &quot;%1&quot; (the columns are serial, ip, name, server, gateway, mask, in_port, out_port and reader, or the window&apos;s labels, such as &quot;IP Local&quot;, and &quot;Leitora&quot;; model, firmware, mac, memory and a record&apos;s result, setup, checked_at and utc_offset are ignored, and so is a column headed &quot;#...&quot;)</source>
        <translation>coluna desconhecida &quot;%1&quot; (as colunas são serial, ip, name, server, gateway, mask, in_port, out_port e reader, ou os rótulos da janela, como &quot;IP Local&quot;, e &quot;Leitora&quot;; model, firmware, mac, memory e as colunas result, setup, checked_at e utc_offset de um registro são ignoradas, assim como uma coluna com título &quot;#...&quot;)</translation>
    </message>
    <message>
        <source>column &quot;%1&quot; appears twice</source>
        <translation>a coluna &quot;%1&quot; aparece duas vezes</translation>
    </message>
    <message>
        <source>the plan needs a &quot;serial&quot; column</source>
        <translation>o plano precisa de uma coluna &quot;serial&quot;</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is a spreadsheet&apos;s error (a formula that failed), not a value</source>
        <translation>&quot;%1&quot; é um erro da planilha (uma fórmula que falhou), não um valor</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a serial number (one to five characters)</source>
        <translation>&quot;%1&quot; não é um número de série (de um a cinco caracteres)</translation>
    </message>
    <message>
        <source>%1 is already on line %2</source>
        <translation>%1 já está na linha %2</translation>
    </message>
    <message>
        <source>%1 fields, the header has %2</source>
        <translation>%1 campos, o cabeçalho tem %2</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a reader type (the types are %2)</source>
        <translation>&quot;%1&quot; não é um tipo de leitora (os tipos são %2)</translation>
    </message>
    <message>
        <source>&quot;%1&quot; stands in column %2, which has no name in the header</source>
        <translation>&quot;%1&quot; está na coluna %2, que não tem nome no cabeçalho</translation>
    </message>
    <message>
        <source>%1 units report this serial number (%2)</source>
        <translation>%1 unidades informam este número de série (%2)</translation>
    </message>
    <message>
        <source>its discovery reply does not carry its ports, and the port command sets both: give both in_port and out_port</source>
        <translation>a resposta de descoberta dela não traz as portas, e o comando de portas define as duas: informe in_port e out_port</translation>
    </message>
    <message>
        <source>it shares %1 with other units, and its settings sent there would reach them all: give it an ip of its own in the plan</source>
        <translation>ela divide %1 com outras unidades, e as configurações enviadas para lá chegariam a todas: dê a ela um ip próprio no plano</translation>
    </message>
    <message>
        <source>%1 is not contiguous ones followed by zeros</source>
        <translation>%1 não é uma sequência de uns seguida de zeros</translation>
    </message>
    <message>
        <source>%1 is this PC&apos;s own address</source>
        <translation>%1 é o endereço do próprio PC</translation>
    </message>
    <message>
        <source>%1 is the network address of mask %2</source>
        <translation>%1 é o endereço de rede da máscara %2</translation>
    </message>
    <message>
        <source>%1 is the broadcast address of mask %2</source>
        <translation>%1 é o endereço de broadcast da máscara %2</translation>
    </message>
    <message>
        <source>it would end on %1, as %2 would</source>
        <translation>ela terminaria em %1, assim como %2</translation>
    </message>
    <message>
        <source>%1 is held by the unit with serial number %2, which is not in the plan</source>
        <translation>%1 pertence à unidade de número de série %2, que não está no plano</translation>
    </message>
    <message>
        <source>it would move to %1, where the unit of line %2 (serial %3) answers now; give it another address, or move that unit first in a plan of its own</source>
        <translation>ela iria para %1, onde a unidade da linha %2 (série %3) responde agora; dê a ela outro endereço, ou mova antes aquela unidade em um plano próprio</translation>
    </message>
    <message>
        <source>%1 read as %2</source>
        <translation>%1 lido como %2</translation>
    </message>
    <message>
        <source>%1 stored as %2</source>
        <translation>%1 gravado como %2</translation>
    </message>
    <message>
        <source>%1 is the unit&apos;s name %2 without its leading zeros, which a spreadsheet drops: the name stays %2</source>
        <translation>%1 é o nome %2 da unidade sem os zeros à esquerda, que uma planilha tira: o nome continua %2</translation>
    </message>
    <message>
        <source>%1 read as %2 (a spreadsheet drops a number&apos;s leading zeros)</source>
        <translation>%1 lido como %2 (uma planilha apaga os zeros à esquerda de um número)</translation>
    </message>
    <message numerus="yes">
        <source>%1 read as %2, and %n more serial number(s) with their leading zeros filled (a spreadsheet drops a number&apos;s leading zeros)</source>
        <translation>
            <numerusform>%1 lido como %2, e mais %n número de série com os zeros à esquerda completados (uma planilha apaga os zeros à esquerda de um número)</numerusform>
            <numerusform>%1 lido como %2, e mais %n números de série com os zeros à esquerda completados (uma planilha apaga os zeros à esquerda de um número)</numerusform>
        </translation>
    </message>
    <message>
        <source>a new address off its network (%1, mask %2)</source>
        <translation>um endereço novo fora da sua rede (%1, máscara %2)</translation>
    </message>
    <message>
        <source>a new mask (%1) that leaves its gateway off its network</source>
        <translation>uma máscara nova (%1) que deixa o seu gateway fora da sua rede</translation>
    </message>
    <message>
        <source>a new gateway</source>
        <translation>um gateway novo</translation>
    </message>
    <message>
        <source>%1 was reached through a router: %2 would cut it off; change it on its own segment</source>
        <translation>%1 foi alcançada através de um roteador: %2 a deixaria inalcançável; altere isso no próprio segmento dela</translation>
    </message>
    <message>
        <source>%1 was reached through a router, and other units there share it: its new address would go by broadcast, which no router passes; change it on its own segment</source>
        <translation>%1 foi alcançada através de um roteador, e outras unidades ali compartilham esse endereço: o seu endereço novo iria por broadcast, que nenhum roteador deixa passar; altere isso no próprio segmento dela</translation>
    </message>
</context>
</TS>
