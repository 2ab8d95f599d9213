<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_BR">
<context>
    <name>Apply</name>
    <message>
        <source>print the changes the plan makes, and send nothing but the search</source>
        <translation>mostra as alterações do plano, sem enviar nada além da procura</translation>
    </message>
    <message>
        <source>wait MS milliseconds for the searches and for each answer (default %1)</source>
        <translation>espera MS milissegundos pelas procuras e por cada resposta (padrão %1)</translation>
    </message>
    <message>
        <source>re-send an unanswered command N times (default: for up to %1 x --wait)</source>
        <translation>reenvia N vezes um comando sem resposta (padrão: por até %1 x --wait)</translation>
    </message>
    <message>
        <source>print one JSON array with a result per unit and setting</source>
        <translation>mostra um array JSON com um resultado por unidade e configuração</translation>
    </message>
    <message>
        <source>then give each unit the default set-up with the reader of its row</source>
        <translation>depois faz a configuração padrão de cada unidade com a leitora da sua linha</translation>
    </message>
    <message>
        <source>write the site&apos;s record, a CSV line per unit, to FILE at the end</source>
        <translation>grava no fim o registro do site em FILE, uma linha CSV por unidade</translation>
    </message>
    <message>
        <source>apply needs the PLAN file (or - for stdin)</source>
        <translation>apply precisa do arquivo PLAN (ou - para stdin)</translation>
    </message>
    <message>
        <source>unexpected argument &quot;%1&quot;</source>
        <translation>argumento inesperado &quot;%1&quot;</translation>
    </message>
    <message>
        <source>--record needs the name of a file</source>
        <translation>--record precisa do nome de um arquivo</translation>
    </message>
    <message>
        <source>--record %1: the record is CSV text; give it a name ending in .csv (or .txt), which a spreadsheet opens as CSV</source>
        <translation>--record %1: o registro é texto CSV; dê a ele um nome terminado em .csv (ou .txt), que uma planilha abre como CSV</translation>
    </message>
    <message>
        <source>cannot read the plan %1: %2</source>
        <translation>não é possível ler o plano %1: %2</translation>
    </message>
    <message>
        <source>cannot write the record %1: %2</source>
        <translation>não é possível gravar o registro %1: %2</translation>
    </message>
    <message>
        <source>the plan is refused, nothing was changed:</source>
        <translation>o plano foi recusado, nada foi alterado:</translation>
    </message>
    <message>
        <source>dry run: nothing was sent but the search</source>
        <translation>simulação: nada foi enviado além da procura</translation>
    </message>
    <message>
        <source>interrupted: the settings above marked confirmed or failed are final; the others are unknown</source>
        <translation>interrompido: as configurações acima marcadas como confirmadas ou com falha são definitivas; as outras são desconhecidas</translation>
    </message>
    <message numerus="yes">
        <source>%n of the plan&apos;s %1 units did not end as planned</source>
        <translation>
            <numerusform>%n das %1 unidades do plano não terminou como planejado</numerusform>
            <numerusform>%n das %1 unidades do plano não terminaram como planejado</numerusform>
        </translation>
    </message>
    <message>
        <source>Gives the units of a site their settings from PLAN, a CSV file (&quot;-&quot; for stdin) whose
header (the first line with a serial column) names the columns as &quot;search --csv&quot; does or
as the window labels its boxes (IP Local...), in any case, with or without accents: serial
(required) picks the unit; name, ip, server, gateway, mask, in_port and out_port give the
wanted values; model, firmware, mac, memory, a record&apos;s columns and columns headed &quot;#&quot; are
ignored; an empty cell leaves that setting alone. Addresses a spreadsheet saved as numbers
(10100100100) are restored and said; a spreadsheet&apos;s error (Err:502, #N/A) is refused.
The whole plan is checked against a search before anything else is sent, and refused with
every reason (exit code 2). Then every unit at once: its ip first (by broadcast when its
address is shared), then the other settings to its new address, each acknowledged or
re-sent; a final search confirms every setting. One line per unit and setting, or JSON.
A column &quot;reader&quot; names each unit&apos;s reader type (the names of provision --reader); with
--provision a unit whose settings are confirmed then gets the default set-up with it, at its
new address, every unit at once (a row without a reader gets none). --record FILE (.csv,
.txt or no extension) writes, at the end and also when units failed, one CSV line per unit
in UTF-8 with a byte-order mark: the columns of search --csv as the last search saw it, the
serial first, then reader, result, setup, checked_at and utc_offset; it is a plan too.
Units behind a router, which no broadcast reaches: the plan&apos;s &quot;# range RANGE&quot; lines above
its header (the site window saves its ranges so), --range and --range-file (as search takes
them), at most 65536 addresses in all, are swept by the first search too. Such a unit takes
every command at its own address and is confirmed by asking it there, at its old and new
address; its address may change within its network only, and its gateway not at all, or the
plan is refused before anything is sent. The report, the JSON and the record then say how
each unit was reached (&quot;reached&quot;).
Exit code 0 only when every planned change is confirmed (and every set-up completed);
applying the same plan again changes nothing.</source>
        <translation>Aplica às unidades de um site as configurações de PLAN, um arquivo CSV (&quot;-&quot; para stdin) cujo
cabeçalho (a primeira linha com uma coluna serial) nomeia as colunas como &quot;search --csv&quot; faz ou
como a janela rotula as suas caixas (IP Local...), em maiúsculas ou minúsculas, com ou sem
acentos: serial (obrigatória) escolhe a unidade; name, ip, server, gateway, mask, in_port e
out_port dão os valores desejados; model, firmware, mac, memory, as colunas de um registro e as
colunas com título &quot;#&quot; são ignoradas; uma célula vazia deixa aquela configuração como está.
Endereços que uma planilha gravou como números (10100100100) são restaurados e avisados; um erro
de planilha (Err:502, #N/A) é recusado.
O plano inteiro é conferido com uma procura antes de qualquer outro envio, e recusado com todos os
motivos (código de saída 2). Depois, todas as unidades ao mesmo tempo: primeiro o ip (por
broadcast quando o endereço é compartilhado), depois as outras configurações para o novo
endereço, cada uma confirmada ou reenviada; uma procura final confere cada configuração. Uma
linha por unidade e configuração, ou JSON.
Uma coluna &quot;reader&quot; indica o tipo de leitora de cada unidade (os nomes de provision --reader);
com --provision, uma unidade cujas configurações foram confirmadas recebe depois a configuração
padrão com ela, no novo endereço, todas as unidades ao mesmo tempo (uma linha sem leitora não
recebe nenhuma). --record FILE (.csv, .txt ou sem extensão) grava, no fim e também quando
unidades falharam, uma linha CSV por unidade em UTF-8 com marca de ordem de bytes (BOM): as
colunas de search --csv como a última procura as viu, a serial primeiro, depois reader, result,
setup, checked_at e utc_offset; ele também é um plano.
Unidades atrás de um roteador, aonde nenhum broadcast chega: as linhas &quot;# range RANGE&quot; do
plano acima do seu cabeçalho (a janela do site grava assim as suas faixas), --range e
--range-file (como search os recebe), no máximo 65536 endereços ao todo, são varridos também
pela primeira procura. Uma unidade assim recebe cada comando no
seu próprio endereço e é conferida ali, no endereço antigo e no novo; o seu endereço só pode
mudar dentro da sua rede, e o seu gateway não pode mudar, senão o plano é recusado antes de
qualquer envio. O relatório, o JSON e o registro dizem então como cada unidade foi alcançada
(&quot;reached&quot;).
Código de saída 0 só quando cada alteração do plano é confirmada (e cada configuração padrão
concluída); aplicar o mesmo plano de novo não altera nada.</translation>
    </message>
    <message>
        <source>the plan on stdin</source>
        <translation>o plano em stdin</translation>
    </message>
</context>
<context>
    <name>AvisosRede</name>
    <message>
        <source>warning: the system granted a receive buffer of %1 bytes, below the %2 a search of 1000 units needs; replies may be lost. Raise net.core.rmem_max (see the README&apos;s Troubleshooting)</source>
        <translation>aviso: o sistema concedeu um buffer de recepção de %1 bytes, abaixo dos %2 de que uma procura de 1000 unidades precisa; respostas podem se perder. Aumente net.core.rmem_max (veja a seção Troubleshooting do README)</translation>
    </message>
    <message numerus="yes">
        <source>receive queue full: %n datagrams dropped</source>
        <translation>
            <numerusform>fila de recepção cheia: %n datagrama descartado</numerusform>
            <numerusform>fila de recepção cheia: %n datagramas descartados</numerusform>
        </translation>
    </message>
    <message>
        <source>; raise net.core.rmem_max (see the README&apos;s Troubleshooting)</source>
        <translation>; aumente net.core.rmem_max (veja a seção Troubleshooting do README)</translation>
    </message>
    <message>
        <source>; see the README&apos;s Troubleshooting</source>
        <translation>; veja a seção Troubleshooting do README</translation>
    </message>
    <message>
        <source>interrupted</source>
        <translation>interrompido</translation>
    </message>
    <message>
        <source>the command failed</source>
        <translation>o comando falhou</translation>
    </message>
    <message>
        <source>the command ended first</source>
        <translation>o comando terminou antes</translation>
    </message>
    <message numerus="yes">
        <source>%n datagrams received and not handled: %1</source>
        <translation>
            <numerusform>%n datagrama recebido e não tratado: %1</numerusform>
            <numerusform>%n datagramas recebidos e não tratados: %1</numerusform>
        </translation>
    </message>
    <message>
        <source>warning: the listener on UDP port %1 failed (%2); it is being restored</source>
        <translation>aviso: a escuta na porta UDP %1 falhou (%2); ela está sendo restaurada</translation>
    </message>
    <message>
        <source>warning: the listener on UDP port %1 listens again</source>
        <translation>aviso: a escuta na porta UDP %1 voltou a funcionar</translation>
    </message>
    <message numerus="yes">
        <source>the system dropped %n datagrams: the socket&apos;s receive buffer was full (granted %1 bytes)</source>
        <translation>
            <numerusform>o sistema descartou %n datagrama: o buffer de recepção do socket estava cheio (%1 bytes concedidos)</numerusform>
            <numerusform>o sistema descartou %n datagramas: o buffer de recepção do socket estava cheio (%1 bytes concedidos)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Conselho</name>
    <message>
        <source>the RADOzodiri window, or another radozodiri-cli</source>
        <translation>a janela do RADOzodiri ou outro radozodiri-cli</translation>
    </message>
</context>
<context>
    <name>FaltasPlano</name>
    <message>
        <source>is not a dotted IPv4 address (four numbers from 0 to 255, such as 192.168.0.10)</source>
        <translation>não é um endereço IPv4 com pontos (quatro números de 0 a 255, como 192.168.0.10)</translation>
    </message>
    <message>
        <source>is not a port (a whole number from 0 to 99999)</source>
        <translation>não é uma porta (um número inteiro de 0 a 99999)</translation>
    </message>
    <message>
        <source>%1: output port &quot;%2&quot; %3</source>
        <translation>%1: a porta de saída &quot;%2&quot; %3</translation>
    </message>
    <message>
        <source>holds &quot;%1&quot;; a name travels as ASCII</source>
        <translation>contém &quot;%1&quot;; um nome é enviado em ASCII</translation>
    </message>
    <message>
        <source>has %1 characters; a name has at most %2</source>
        <translation>tem %1 caracteres; um nome tem no máximo %2</translation>
    </message>
    <message>
        <source>holds a control character; a name has printable ASCII characters only</source>
        <translation>contém um caractere de controle; um nome só tem caracteres ASCII imprimíveis</translation>
    </message>
    <message>
        <source>holds &quot;#&quot;, which would end the command early</source>
        <translation>contém &quot;#&quot;, que encerraria o comando antes da hora</translation>
    </message>
    <message>
        <source>no-break space</source>
        <translation>espaço não separável</translation>
    </message>
    <message>
        <source>figure space</source>
        <translation>espaço de algarismo</translation>
    </message>
    <message>
        <source>narrow no-break space</source>
        <translation>espaço estreito não separável</translation>
    </message>
    <message>
        <source>%1 as %2</source>
        <translation>%1 como %2</translation>
    </message>
    <message>
        <source>space</source>
        <translation>espaço</translation>
    </message>
    <message>
        <source>line %1 skipped: the header is line %2, the first with a &quot;serial&quot; column</source>
        <translation>linha %1 ignorada: o cabeçalho é a linha %2, a primeira com uma coluna &quot;serial&quot;</translation>
    </message>
    <message>
        <source>lines %1 to %2 skipped: the header is line %3, the first with a &quot;serial&quot; column</source>
        <translation>linhas %1 a %2 ignoradas: o cabeçalho é a linha %3, a primeira com uma coluna &quot;serial&quot;</translation>
    </message>
    <message>
        <source>line %1</source>
        <translation>linha %1</translation>
    </message>
    <message>
        <source>serial %1</source>
        <translation>série %1</translation>
    </message>
</context>
<context>
    <name>Listen</name>
    <message>
        <source>Prints every datagram that reaches UDP port 38 as the window&apos;s log line
(address:port: text), one per line, until interrupted (SIGINT or SIGTERM, exit code 0).</source>
        <translation>Mostra cada datagrama que chega à porta UDP 38 como a linha de log da janela
(endereço:porta: texto), um por linha, até ser interrompido (SIGINT ou SIGTERM, código de saída 0).</translation>
    </message>
    <message numerus="yes">
        <source>receive queue full: %n datagrams dropped</source>
        <translation>
            <numerusform>fila de recepção cheia: %n datagrama descartado</numerusform>
            <numerusform>fila de recepção cheia: %n datagramas descartados</numerusform>
        </translation>
    </message>
    <message>
        <source>listening on UDP port %1 until SIGINT or SIGTERM</source>
        <translation>escutando na porta UDP %1 até SIGINT ou SIGTERM</translation>
    </message>
</context>
<context>
    <name>Opcoes</name>
    <message>
        <source>unknown option %1</source>
        <translation>opção desconhecida %1</translation>
    </message>
    <message>
        <source>-%1 needs a value (%2)</source>
        <translation>-%1 precisa de um valor (%2)</translation>
    </message>
    <message>
        <source>unknown option --%1</source>
        <translation>opção desconhecida --%1</translation>
    </message>
    <message>
        <source>--%1 takes no value</source>
        <translation>--%1 não aceita valor</translation>
    </message>
    <message>
        <source>--%1 needs a value (%2)</source>
        <translation>--%1 precisa de um valor (%2)</translation>
    </message>
    <message>
        <source>Usage: %1</source>
        <translation>Uso: %1</translation>
    </message>
    <message>
        <source>show this help</source>
        <translation>mostra esta ajuda</translation>
    </message>
    <message>
        <source>Options:</source>
        <translation>Opções:</translation>
    </message>
    <message>
        <source>--%1 needs a whole number from %2 to %3, not &quot;%4&quot;</source>
        <translation>--%1 precisa de um número inteiro de %2 a %3, não &quot;%4&quot;</translation>
    </message>
    <message>
        <source>search and broadcast through this network adapter only</source>
        <translation>procura e envia broadcast só por este adaptador de rede</translation>
    </message>
    <message>
        <source>unexpected argument &quot;%1&quot;</source>
        <translation>argumento inesperado &quot;%1&quot;</translation>
    </message>
    <message>
        <source>--interface needs the name of a network adapter</source>
        <translation>--interface precisa do nome de um adaptador de rede</translation>
    </message>
</context>
<context>
    <name>Programa</name>
    <message>
        <source>a command is needed</source>
        <translation>é preciso um comando</translation>
    </message>
    <message>
        <source>unknown command &quot;%1&quot;</source>
        <translation>comando desconhecido &quot;%1&quot;</translation>
    </message>
    <message>
        <source>list the units that answer a discovery</source>
        <translation>lista as unidades que respondem a uma descoberta</translation>
    </message>
    <message>
        <source>change one setting of one unit and check it took</source>
        <translation>altera uma configuração de uma unidade e confere se ela foi aceita</translation>
    </message>
    <message>
        <source>give many units their settings from a plan (CSV) and check them</source>
        <translation>aplica a muitas unidades as configurações de um plano (CSV) e as confere</translation>
    </message>
    <message>
        <source>give units the default set-up, all at once</source>
        <translation>faz a configuração padrão das unidades, todas ao mesmo tempo</translation>
    </message>
    <message>
        <source>send a command text to a unit and show the replies</source>
        <translation>envia o texto de um comando a uma unidade e mostra as respostas</translation>
    </message>
    <message>
        <source>show every datagram that reaches port 38 until interrupted</source>
        <translation>mostra cada datagrama que chega à porta 38 até ser interrompido</translation>
    </message>
    <message>
        <source>Usage: %1 COMMAND [OPTIONS]
       %1 (-h | --help | --version)

Finds, changes and provisions RADOzodiri units from a script. It listens on UDP port 38, as
the window does, so the two cannot run at the same time.

Commands:
</source>
        <translation>Uso: %1 COMMAND [OPTIONS]
     %1 (-h | --help | --version)

Encontra, altera e provisiona unidades RADOzodiri a partir de um script. Escuta na porta UDP 38,
como a janela, por isso os dois não podem rodar ao mesmo tempo.

Comandos:
</translation>
    </message>
    <message>
        <source>
Options:
  -h, --help  show this help
  --version   print the program&apos;s name and version

&quot;%1 COMMAND --help&quot; describes a command.

Exit codes: 0 done as asked; 1 the network did not answer as asked; 2 a usage error or a
local one (a bad argument, a refused plan, port 38 held by another program, no network
adapter); 130 or 143 after SIGINT or SIGTERM, once what was finished is printed.
</source>
        <translation>
Opções:
  -h, --help  mostra esta ajuda
  --version   mostra o nome e a versão do programa

&quot;%1 COMMAND --help&quot; descreve um comando.

Códigos de saída: 0 feito como pedido; 1 a rede não respondeu como pedido; 2 um erro de uso ou
um erro local (um argumento inválido, um plano recusado, a porta 38 ocupada por outro programa,
nenhum adaptador de rede); 130 ou 143 após SIGINT ou SIGTERM, depois de mostrado o que terminou.
</translation>
    </message>
</context>
<context>
    <name>Provision</name>
    <message>
        <source>a unit to provision, by address; repeatable, or comma-separated</source>
        <translation>uma unidade a provisionar, por endereço; repetível ou separada por vírgulas</translation>
    </message>
    <message>
        <source>a unit to provision, by serial number; repeatable, or comma-separated</source>
        <translation>uma unidade a provisionar, pela série; repetível ou separada por vírgulas</translation>
    </message>
    <message>
        <source>every unit that answers the search</source>
        <translation>cada unidade que responder à procura</translation>
    </message>
    <message>
        <source>the reader type (default Wiegand)</source>
        <translation>o tipo de leitora (padrão Wiegand)</translation>
    </message>
    <message>
        <source>wait MS milliseconds for the answer to each command (default %1)</source>
        <translation>espera MS milissegundos pela resposta a cada comando (padrão %1)</translation>
    </message>
    <message>
        <source>re-send an unanswered command N times before the unit fails (default %1)</source>
        <translation>reenvia N vezes um comando sem resposta antes de a unidade falhar (padrão %1)</translation>
    </message>
    <message>
        <source>gather the search&apos;s replies for MS milliseconds (default %1)</source>
        <translation>reúne as respostas da procura por MS milissegundos (padrão %1)</translation>
    </message>
    <message>
        <source>print a JSON summary per unit instead of progress lines</source>
        <translation>mostra um resumo JSON por unidade em vez das linhas de andamento</translation>
    </message>
    <message>
        <source>Gives each unit the window&apos;s default set-up (clock, display texts, reader type, access
tables: 14 or 15 commands by its firmware), all units at once. A search first finds the
units and their firmware; then each unit gets its next command as soon as it answers the
last one. Only its own datagrams count: a reply that begins with &quot;@&quot; and the command&apos;s
code answers it, any other (such as &quot;@ERR#&quot;) makes the unit fail with the reply quoted.
On a terminal each unit has a live progress line, and the list of results follows it;
otherwise one line is printed per finished unit.
Exit code 0 only when every unit completed.

Reader types:
</source>
        <translation>Faz em cada unidade a configuração padrão da janela (relógio, textos do visor, tipo de leitora,
tabelas de acesso: 14 ou 15 comandos conforme o firmware), todas as unidades ao mesmo tempo.
Primeiro uma procura encontra as unidades e o seu firmware; depois cada unidade recebe o próximo
comando assim que responde ao anterior. Só contam os datagramas da própria unidade: uma resposta
que começa com &quot;@&quot; seguido do código do comando é a resposta a ele; qualquer outra (como &quot;@ERR#&quot;)
faz a unidade falhar, com a resposta citada.
Num terminal cada unidade tem uma linha de andamento ao vivo, seguida da lista de resultados;
fora dele, é mostrada uma linha por unidade terminada.
Código de saída 0 só quando todas as unidades concluíram.

Tipos de leitora:
</translation>
    </message>
    <message>
        <source>give the units with exactly one of --ip, --serial and --all</source>
        <translation>indique as unidades com exatamente uma de --ip, --serial e --all</translation>
    </message>
    <message>
        <source>--ip needs units&apos; IPv4 addresses, not &quot;%1&quot;</source>
        <translation>--ip precisa de endereços IPv4 de unidades, não &quot;%1&quot;</translation>
    </message>
    <message>
        <source>--serial needs serial numbers of one to five characters, not &quot;%1&quot;</source>
        <translation>--serial precisa de números de série de um a cinco caracteres, não &quot;%1&quot;</translation>
    </message>
    <message>
        <source>unknown reader &quot;%1&quot;; the reader types are: %2</source>
        <translation>leitora desconhecida &quot;%1&quot;; os tipos de leitora são: %2</translation>
    </message>
    <message>
        <source>no unit answered the search within %1 ms</source>
        <translation>nenhuma unidade respondeu à procura em %1 ms</translation>
    </message>
    <message>
        <source>interrupted: %1</source>
        <translation>interrompido: %1</translation>
    </message>
</context>
<context>
    <name>RelatorioPlano</name>
    <message>
        <source>planned</source>
        <translation>planejada</translation>
    </message>
    <message>
        <source>confirmed</source>
        <translation>confirmada</translation>
    </message>
    <message>
        <source>failed</source>
        <translation>falhou</translation>
    </message>
    <message>
        <source>%1  planned</source>
        <translation>%1  planejada</translation>
    </message>
    <message>
        <source>%1, %2/%3 answered</source>
        <translation>%1, %2/%3 respondidos</translation>
    </message>
    <message>
        <source>%1, failed: %2</source>
        <translation>%1, falhou: %2</translation>
    </message>
    <message>
        <source>%1, failed: interrupted after %2/%3 answered</source>
        <translation>%1, falhou: interrompida após %2/%3 respondidos</translation>
    </message>
    <message>
        <source>%1, failed: not run: interrupted</source>
        <translation>%1, falhou: não executada: interrompida</translation>
    </message>
    <message>
        <source>%1  failed: %2</source>
        <translation>%1  falhou: %2</translation>
    </message>
    <message>
        <source>%1  nothing to change</source>
        <translation>%1  nada a alterar</translation>
    </message>
    <message>
        <source>%1  set-up: %2</source>
        <translation>%1  configuração padrão: %2</translation>
    </message>
    <message>
        <source>searching</source>
        <translation>procurando</translation>
    </message>
    <message>
        <source>address</source>
        <translation>endereço</translation>
    </message>
    <message>
        <source>settings</source>
        <translation>configurações</translation>
    </message>
    <message>
        <source>confirming</source>
        <translation>conferindo</translation>
    </message>
    <message>
        <source>done</source>
        <translation>pronta</translation>
    </message>
    <message>
        <source>settings (set-up)</source>
        <translation>configurações (configuração padrão)</translation>
    </message>
    <message numerus="yes">
        <source>, %n re-send(s)</source>
        <translation>
            <numerusform>, %n reenvio</numerusform>
            <numerusform>, %n reenvios</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n unit(s): %1 confirmed, %2 failed, %3 going on</source>
        <translation>
            <numerusform>%n unidade: confirmadas %1, com falha %2, em andamento %3</numerusform>
            <numerusform>%n unidades: confirmadas %1, com falha %2, em andamento %3</numerusform>
        </translation>
    </message>
    <message>
        <source>by address</source>
        <translation>por endereço</translation>
    </message>
    <message>
        <source>broadcast</source>
        <translation>broadcast</translation>
    </message>
</context>
<context>
    <name>Resumo</name>
    <message>
        <source>%1/%2 answered, %3 sent</source>
        <translation>%1/%2 respondidos, %3 enviados</translation>
    </message>
    <message>
        <source>%1  ok  %2</source>
        <translation>%1  ok  %2</translation>
    </message>
    <message>
        <source>%1  failed  %2: %3</source>
        <translation>%1  falhou  %2: %3</translation>
    </message>
    <message>
        <source>%1  running  %2</source>
        <translation>%1  em andamento  %2</translation>
    </message>
    <message>
        <source>%1  [%2%3] %4/%5  waiting for %6</source>
        <translation>%1  [%2%3] %4/%5  aguardando %6</translation>
    </message>
    <message>
        <source> (re-sent %1)</source>
        <translation> (reenviado %1)</translation>
    </message>
    <message numerus="yes">
        <source>%n unit(s): %1 ok, %2 failed</source>
        <translation>
            <numerusform>%n unidade: %1 ok, %2 com falha</numerusform>
            <numerusform>%n unidades: %1 ok, %2 com falha</numerusform>
        </translation>
    </message>
    <message>
        <source>, %1 running</source>
        <translation>, %1 em andamento</translation>
    </message>
</context>
<context>
    <name>Search</name>
    <message>
        <source>cannot read the range file %1: %2</source>
        <translation>não é possível ler o arquivo de faixas %1: %2</translation>
    </message>
    <message>
        <source>--rate paces a sweep: give --range or --range-file</source>
        <translation>--rate dita o ritmo de uma varredura: informe --range ou --range-file</translation>
    </message>
    <message>
        <source>gather replies for MS milliseconds (default %1)</source>
        <translation>reúne as respostas por MS milissegundos (padrão %1)</translation>
    </message>
    <message>
        <source>end as soon as N units have answered</source>
        <translation>termina assim que N unidades tiverem respondido</translation>
    </message>
    <message>
        <source>print one JSON array of units</source>
        <translation>mostra um array JSON de unidades</translation>
    </message>
    <message>
        <source>print CSV with a header line</source>
        <translation>mostra CSV com uma linha de cabeçalho</translation>
    </message>
    <message>
        <source>also send the discovery to each address of RANGE (repeatable)</source>
        <translation>envia também a descoberta a cada endereço de RANGE (repetível)</translation>
    </message>
    <message>
        <source>the same for the ranges of FILE, one a line (# comments)</source>
        <translation>o mesmo para as faixas de FILE, uma por linha (# comentários)</translation>
    </message>
    <message>
        <source>send to at most N addresses a second (default %1)</source>
        <translation>envia a no máximo N endereços por segundo (padrão %1)</translation>
    </message>
    <message>
        <source>Broadcasts the discovery (&quot;$VVC#&quot;) on every network adapter (or the one of --interface),
three times over the wait so that a lossy link loses no unit, and lists the units that
answer, decoded as the window decodes them: IP, serial, model, firmware, name, MAC, server,
gateway, mask, in-port, out-port, memory. A unit is its address
and serial number together: units that answer from one address are all listed, with a
warning on stderr; a unit that answers twice is listed once. Ports that the reply did not
carry are &quot;-&quot; in the table, empty in CSV and null in JSON.
Units behind a router, which no broadcast reaches, are found by sending the discovery to each
address of a RANGE: an address (10.20.0.7), a block (10.20.0.0/22, without its network and
broadcast addresses), a range (10.20.0.10-10.20.0.200, or 10.20.0.10-200), or a comma-separated
list of these; at most 65536 addresses in all. An address that has not answered is sent to
again %1 ms later, twice at least (more on a lossy link); --wait counts from the last send.
A column &quot;reached&quot; then says how each unit was: its adapter, or &quot;by address&quot;.
Exit code 1 when no unit answers (or fewer than --count).</source>
        <translation>Envia a descoberta (&quot;$VVC#&quot;) por broadcast em cada adaptador de rede (ou no de --interface),
três vezes durante a espera, para que uma rede com perdas não perca nenhuma unidade, e lista as
unidades que respondem, decodificadas como a janela as decodifica: endereço IP, série, modelo,
firmware, nome, MAC, servidor, gateway, máscara, porta de entrada, porta de saída, memória. Uma
unidade é o seu endereço e o seu número de série juntos: as unidades que respondem de um mesmo
endereço são todas listadas, com um aviso no stderr; uma unidade que responde duas vezes é
listada uma vez. As portas que a resposta não trouxe são &quot;-&quot; na tabela, vazias no CSV e null no
JSON.
Unidades atrás de um roteador, aonde nenhum broadcast chega, são encontradas enviando a descoberta
a cada endereço de um RANGE: um endereço (10.20.0.7), um bloco (10.20.0.0/22, sem os seus
endereços de rede e de broadcast), uma faixa (10.20.0.10-10.20.0.200, ou 10.20.0.10-200), ou uma
lista destes separados por vírgulas; no máximo 65536 endereços ao todo. Um endereço que não
respondeu recebe de novo %1 ms depois, duas vezes no mínimo (mais numa rede com perdas);
--wait conta a partir do último envio. Uma coluna &quot;alcançada&quot; (no CSV e no JSON, &quot;reached&quot;) diz
então como cada unidade foi alcançada: pelo seu adaptador, ou &quot;por endereço&quot; (&quot;by address&quot;).
Código de saída 1 quando nenhuma unidade responde (ou menos que --count).</translation>
    </message>
    <message>
        <source>--json and --csv cannot be used together</source>
        <translation>--json e --csv não podem ser usados juntos</translation>
    </message>
    <message>
        <source>%1 units answer from %2: serial numbers %3</source>
        <translation>%1 unidades respondem de %2: números de série %3</translation>
    </message>
    <message>
        <source>interrupted: the units above answered before it</source>
        <translation>interrompido: as unidades acima responderam antes disso</translation>
    </message>
    <message>
        <source>no unit answered within %1 ms</source>
        <translation>nenhuma unidade respondeu em %1 ms</translation>
    </message>
    <message numerus="yes">
        <source>%n of the %1 units asked for answered within %2 ms</source>
        <translation>
            <numerusform>%n das %1 unidades pedidas respondeu em %2 ms</numerusform>
            <numerusform>%n das %1 unidades pedidas responderam em %2 ms</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Send</name>
    <message>
        <source>the address to send to (255.255.255.255 for every unit)</source>
        <translation>o endereço de destino (255.255.255.255 para todas as unidades)</translation>
    </message>
    <message>
        <source>show the replies that arrive within MS milliseconds (default %1)</source>
        <translation>mostra as respostas que chegarem em MS milissegundos (padrão %1)</translation>
    </message>
    <message>
        <source>end at the first reply</source>
        <translation>termina na primeira resposta</translation>
    </message>
    <message>
        <source>Sends TEXT exactly as typed, like the window&apos;s command box, to port 68 of IP, and prints
every datagram that reaches port 38 within MS milliseconds as the window&apos;s log line
(address:port: text). The discovery command &quot;$VVC#&quot; is refused, as in the window: use
search. Exit code 1 when nothing arrives.</source>
        <translation>Envia TEXT exatamente como digitado, como a caixa de comando da janela, para a porta 68 de IP, e
mostra cada datagrama que chega à porta 38 em MS milissegundos como a linha de log da janela
(endereço:porta: texto). O comando de descoberta &quot;$VVC#&quot; é recusado, como na janela: use search.
Código de saída 1 quando nada chega.</translation>
    </message>
    <message>
        <source>send needs --ip IP</source>
        <translation>send precisa de --ip IP</translation>
    </message>
    <message>
        <source>--ip needs an IPv4 address, not &quot;%1&quot;</source>
        <translation>--ip precisa de um endereço IPv4, não &quot;%1&quot;</translation>
    </message>
    <message>
        <source>send needs the TEXT to send</source>
        <translation>send precisa do TEXT a enviar</translation>
    </message>
    <message>
        <source>send takes one TEXT; quote it when it holds spaces</source>
        <translation>send aceita um só TEXT; ponha-o entre aspas quando tiver espaços</translation>
    </message>
    <message>
        <source>&quot;$VVC#&quot; is refused, as in the window&apos;s command box: it is the discovery, use &quot;%1 search&quot;</source>
        <translation>&quot;$VVC#&quot; é recusado, como na caixa de comando da janela: é a descoberta, use &quot;%1 search&quot;</translation>
    </message>
    <message>
        <source>cannot send to %1: %2</source>
        <translation>não é possível enviar para %1: %2</translation>
    </message>
    <message>
        <source>nothing arrived within %1 ms</source>
        <translation>nada chegou em %1 ms</translation>
    </message>
</context>
<context>
    <name>Set</name>
    <message>
        <source>the unit at this address</source>
        <translation>a unidade neste endereço</translation>
    </message>
    <message>
        <source>the unit with this serial number (found by a search)</source>
        <translation>a unidade com este número de série (encontrada por uma procura)</translation>
    </message>
    <message>
        <source>send the command to 255.255.255.255 instead of the unit</source>
        <translation>envia o comando para 255.255.255.255 em vez de para a unidade</translation>
    </message>
    <message>
        <source>with --broadcast: yes, change every unit that takes the command</source>
        <translation>com --broadcast: sim, altera cada unidade que aceitar o comando</translation>
    </message>
    <message>
        <source>wait MS milliseconds for each reply and search (default %1)</source>
        <translation>espera MS milissegundos por cada resposta e procura (padrão %1)</translation>
    </message>
    <message>
        <source>re-send the command N times when it is not acknowledged (default %1)</source>
        <translation>reenvia o comando N vezes quando não há confirmação (padrão %1)</translation>
    </message>
    <message>
        <source>wait MS ms after the acknowledgement before checking (default 3000)</source>
        <translation>espera MS ms depois da confirmação antes de conferir (padrão 3000)</translation>
    </message>
    <message>
        <source>Changes one setting of one unit with the window&apos;s command. FIELD is one of
name, ip, server, gateway, mask, in-port, out-port, or &quot;ports IN OUT&quot; for both ports in
one command (needed when the unit&apos;s discovery reply does not carry its ports). VALUE is
checked by the window&apos;s rules. The unit&apos;s stored settings come from a search first.
An address or port must be acknowledged with &quot;@TIP...&quot;; a name may be acknowledged with
&quot;@TNP...&quot;; any other reply from the unit (such as &quot;@ERR#&quot;) is a refusal. Then a new
search must show the new value.
A unit that shares its address with others: an ip change goes by broadcast (the serial
number in the command makes sure only that unit takes it); any other field is refused until
the unit has an address of its own. --broadcast of any field but ip changes every unit that
hears it, so it needs --yes, and the result counts the units that then hold the value.
Exit code 1 when the unit does not answer, refuses, or does not show the new value;
2 when the change is refused before anything is sent.</source>
        <translation>Altera uma configuração de uma unidade com o comando da janela. FIELD é um destes: name (nome),
ip (endereço), server (servidor), gateway, mask (máscara), in-port (porta de entrada), out-port
(porta de saída), ou &quot;ports IN OUT&quot; para as duas portas em um só comando (necessário quando a
resposta de descoberta da unidade não traz as portas). VALUE é conferido pelas regras da janela.
Antes, uma procura traz as configurações atuais da unidade.
Um endereço ou uma porta precisa da confirmação &quot;@TIP...&quot;; um nome pode ser confirmado com
&quot;@TNP...&quot;; qualquer outra resposta da unidade (como &quot;@ERR#&quot;) é uma recusa. Depois, uma nova
procura precisa mostrar o novo valor.
Uma unidade que divide o seu endereço com outras: uma alteração de ip vai por broadcast (o número
de série no comando garante que só aquela unidade a aceite); qualquer outro campo é recusado até
a unidade ter um endereço próprio. --broadcast de qualquer campo que não seja ip altera cada
unidade que o ouvir, por isso precisa de --yes, e o resultado conta as unidades que passam a ter
o valor.
Código de saída 1 quando a unidade não responde, recusa ou não mostra o novo valor; 2 quando a
alteração é recusada antes de qualquer envio.</translation>
    </message>
    <message>
        <source>give the unit with exactly one of --ip and --serial</source>
        <translation>indique a unidade com exatamente uma de --ip e --serial</translation>
    </message>
    <message>
        <source>--ip needs a unit&apos;s IPv4 address, not &quot;%1&quot; (use --broadcast to send to all)</source>
        <translation>--ip precisa do endereço IPv4 de uma unidade, não &quot;%1&quot; (use --broadcast para enviar a todas)</translation>
    </message>
    <message>
        <source>--serial needs a serial number of one to five characters, not &quot;%1&quot;</source>
        <translation>--serial precisa de um número de série de um a cinco caracteres, não &quot;%1&quot;</translation>
    </message>
    <message>
        <source>set needs FIELD and VALUE</source>
        <translation>set precisa de FIELD e VALUE</translation>
    </message>
    <message>
        <source>unknown FIELD &quot;%1&quot;; it is one of: %2</source>
        <translation>FIELD desconhecido &quot;%1&quot;; ele é um destes: %2</translation>
    </message>
    <message>
        <source>set ports needs IN and OUT</source>
        <translation>set ports precisa de IN e OUT</translation>
    </message>
    <message>
        <source>unexpected argument &quot;%1&quot;</source>
        <translation>argumento inesperado &quot;%1&quot;</translation>
    </message>
    <message numerus="yes">
        <source>%n re-send(s)</source>
        <translation>
            <numerusform>%n reenvio</numerusform>
            <numerusform>%n reenvios</numerusform>
        </translation>
    </message>
    <message>
        <source>no unit with serial number %1 answered the search</source>
        <translation>nenhuma unidade com número de série %1 respondeu à procura</translation>
    </message>
    <message>
        <source>no unit at %1 answered the search</source>
        <translation>nenhuma unidade em %1 respondeu à procura</translation>
    </message>
    <message>
        <source>%1 units report serial number %2 (%3): choose one with --ip</source>
        <translation>%1 unidades informam o número de série %2 (%3): escolha uma com --ip</translation>
    </message>
    <message>
        <source>%1 units answer from %2 (serial numbers %3): choose one with --serial</source>
        <translation>%1 unidades respondem de %2 (números de série %3): escolha uma com --serial</translation>
    </message>
    <message>
        <source>the discovery reply of %1 could not be decoded: its settings are unknown</source>
        <translation>não foi possível decodificar a resposta de descoberta de %1: as suas configurações são desconhecidas</translation>
    </message>
    <message>
        <source>%1 shares its address with %2 (serial numbers %3): a %4 command to that address would reach them all; give it an address of its own first (set --serial %5 ip NEW-IP); nothing was sent</source>
        <translation>%1 divide o seu endereço com %2 (números de série %3): um comando de %4 para esse endereço chegaria a todas; dê antes a ela um endereço próprio (set --serial %5 ip NEW-IP); nada foi enviado</translation>
    </message>
    <message>
        <source>another unit</source>
        <translation>outra unidade</translation>
    </message>
    <message>
        <source>%1 other units</source>
        <translation>outras %1 unidades</translation>
    </message>
    <message>
        <source>%1  the unit&apos;s discovery reply does not carry its ports, and the port command sets both: give both with &quot;set --serial %2 ports IN OUT&quot;; nothing was sent</source>
        <translation>%1  a resposta de descoberta da unidade não traz as portas, e o comando de portas define as duas: informe as duas com &quot;set --serial %2 ports IN OUT&quot;; nada foi enviado</translation>
    </message>
    <message>
        <source>%1  %2 is already %3: nothing sent</source>
        <translation>%1  %2 já é %3: nada enviado</translation>
    </message>
    <message>
        <source>interrupted: %1 may already have taken the address %2; search to see where it answers</source>
        <translation>interrompido: %1 pode já ter assumido o endereço %2; faça uma procura para ver onde ela responde</translation>
    </message>
    <message>
        <source>interrupted: %1 may already have taken %2 %3, unconfirmed</source>
        <translation>interrompido: %1 pode já ter assumido %2 %3, sem confirmação</translation>
    </message>
    <message>
        <source>%1  %2: refused %3: the unit answered %4</source>
        <translation>%1  %2: %3 recusado: a unidade respondeu %4</translation>
    </message>
    <message>
        <source>%1  %2: %3 (acknowledged; the unit&apos;s discovery reply does not carry ports, so no search can confirm them)</source>
        <translation>%1  %2: %3 (recebimento confirmado; a resposta de descoberta da unidade não traz as portas, então nenhuma procura pode conferi-las)</translation>
    </message>
    <message>
        <source>%1  no &quot;@TIP&quot; acknowledgement of %2 after %3</source>
        <translation>%1  nenhuma confirmação &quot;@TIP&quot; de %2 após %3</translation>
    </message>
    <message>
        <source>%1  sent %2, but the unit did not answer the search that checks it</source>
        <translation>%1  %2 enviado, mas a unidade não respondeu à procura que o confere</translation>
    </message>
    <message>
        <source>%1  sent %2, but the unit reports %3 %4, not %5</source>
        <translation>%1  %2 enviado, mas a unidade informa %3 %4, não %5</translation>
    </message>
    <message>
        <source>%1: %2 now held by %3 of %4 units that answered the search (sent to 255.255.255.255)</source>
        <translation>%1: %2 agora em %3 de %4 unidades que responderam à procura (enviado para 255.255.255.255)</translation>
    </message>
    <message>
        <source>%1 not held by: %2</source>
        <translation>%1: valor ausente em: %2</translation>
    </message>
    <message>
        <source>%1  %2: %3 -&gt; %4 (confirmed by a new search)</source>
        <translation>%1  %2: %3 -&gt; %4 (confirmado por uma nova procura)</translation>
    </message>
    <message>
        <source>--broadcast sends %1 to every unit that hears it, and every one of them takes it; add --yes if that is what you mean (nothing was sent)</source>
        <translation>--broadcast envia %1 a cada unidade que o ouvir, e todas elas o aceitam; acrescente --yes se é isso que quer (nada foi enviado)</translation>
    </message>
    <message>
        <source>--yes goes with --broadcast</source>
        <translation>--yes só vale junto com --broadcast</translation>
    </message>
    <message>
        <source>%1  %2: %3 -&gt; %4 (confirmed by a new search, by address)</source>
        <translation>%1  %2: %3 -&gt; %4 (confirmado por uma nova procura, por endereço)</translation>
    </message>
</context>
<context>
    <name>TabelaSearch</name>
    <message>
        <source>IP</source>
        <translation>IP</translation>
    </message>
    <message>
        <source>serial</source>
        <translation>série</translation>
    </message>
    <message>
        <source>model</source>
        <translation>modelo</translation>
    </message>
    <message>
        <source>firmware</source>
        <translation>firmware</translation>
    </message>
    <message>
        <source>name</source>
        <translation>nome</translation>
    </message>
    <message>
        <source>MAC</source>
        <translation>MAC</translation>
    </message>
    <message>
        <source>server</source>
        <translation>servidor</translation>
    </message>
    <message>
        <source>gateway</source>
        <translation>gateway</translation>
    </message>
    <message>
        <source>mask</source>
        <translation>máscara</translation>
    </message>
    <message>
        <source>in-port</source>
        <translation>porta de entrada</translation>
    </message>
    <message>
        <source>out-port</source>
        <translation>porta de saída</translation>
    </message>
    <message>
        <source>memory</source>
        <translation>memória</translation>
    </message>
    <message>
        <source>reached</source>
        <translation>alcançada</translation>
    </message>
    <message>
        <source>by address</source>
        <translation>por endereço</translation>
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
