<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_BR">
<context>
    <name>ComissaoSitio</name>
    <message>
        <source>not found by the search</source>
        <translation>não encontrada pela procura</translation>
    </message>
    <message>
        <source>%1: no answer</source>
        <translation>%1: sem resposta</translation>
    </message>
    <message>
        <source>%1: not shown by the search (%2)</source>
        <translation>%1: a procura não mostra (%2)</translation>
    </message>
    <message>
        <source>%1: not confirmed</source>
        <translation>%1: não confirmada</translation>
    </message>
    <message>
        <source>set-up: %1</source>
        <translation>configuração padrão: %1</translation>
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
        <translation>&amp;Procurar</translation>
    </message>
    <message>
        <source>&amp;Retry</source>
        <translation>&amp;Tentar de novo</translation>
    </message>
    <message>
        <source>&amp;Open plan…</source>
        <translation>&amp;Abrir plano…</translation>
    </message>
    <message>
        <source>Sa&amp;ve plan…</source>
        <translation>Sal&amp;var plano…</translation>
    </message>
    <message>
        <source>Fill &amp;addresses…</source>
        <translation>Preencher &amp;endereços…</translation>
    </message>
    <message>
        <source>Fill &amp;names…</source>
        <translation>Preencher &amp;nomes…</translation>
    </message>
    <message>
        <source>C&amp;heck</source>
        <translation>&amp;Verificar</translation>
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
        <translation>Pa&amp;rar</translation>
    </message>
    <message>
        <source>Save &amp;record…</source>
        <translation>Salvar &amp;registro…</translation>
    </message>
    <message>
        <source>Only rows that need &amp;attention</source>
        <translation>Só as linhas que pedem &amp;atenção</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Opções</translation>
    </message>
    <message>
        <source>&amp;Wait for answers (ms):</source>
        <translation>&amp;Esperar respostas (ms):</translation>
    </message>
    <message>
        <source>Re&amp;tries:</source>
        <translation>Te&amp;ntativas:</translation>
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
        <source>The commission cannot be stopped: wait for it to end.</source>
        <translation>O comissionamento não pode ser parado: aguarde o fim.</translation>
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
        <source>A commission is under way and cannot be stopped: the window closes when it ends.</source>
        <translation>Um comissionamento está em andamento e não pode ser parado: a janela fecha quando ele terminar.</translation>
    </message>
    <message>
        <source>A commission is under way. Stop it first, then close?</source>
        <translation>Um comissionamento está em andamento. Pará-lo e depois fechar?</translation>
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
        <translation>%1 (dividido por %2)</translation>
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
</TS>
