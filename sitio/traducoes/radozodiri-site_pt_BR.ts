<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_BR">
<context>
    <name>Conferencia</name>
    <message>
        <source>nothing to change</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 will be stored as %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>IniciaSitio</name>
    <message>
        <source>Commission a whole site of access-control units from a table.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A plan to open.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>JanelaSitio</name>
    <message>
        <source>The search failed: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The commission stopped: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RADOzodiri – site</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Adapter:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All adapters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Search</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Retry</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Open plan…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sa&amp;ve plan…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fill &amp;addresses…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fill &amp;names…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>C&amp;heck</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set &amp;up readers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Commission</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>S&amp;top</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save &amp;record…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Only rows that need &amp;attention</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Wait for answers (ms):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Re&amp;tries:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Units</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Summary</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Progress of the site</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Notice</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Why Commission is off</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>UDP port 38 is held by another program: close the RADOzodiri window or radozodiri-cli, then press Retry.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The link cannot be opened: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n datagram(s) dropped: they arrived faster than they were read. Search again to see every unit.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>The listener on UDP port 38 failed (%1); it is being restored.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The listener on UDP port 38 listens again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Searching…</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Check: %n unit(s) found</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n would change</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n planned unit(s) not found</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>nothing was sent but the search</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Commission is off: the link is not open (see above).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The commission cannot be stopped: wait for it to end.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Commission is off: there is no plan. Open one, or type the new values in the table.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Commission is off: the plan has %n fault(s); the marked cells say what is wrong.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>Commission is off: search first, so that the plan can be checked against the units.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Commission is off: the plan is not checked yet.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 of %2 units confirmed, %3 failed, %4 under way</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Press Search to find the units, or open a plan.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n unit(s) found</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n in the plan</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n fault(s)</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>Cannot read the plan %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The plan %1 cannot be opened: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plan %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot write the plan %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is no record yet: it is written at the end of a commission.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot write the record %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select the rows to fill first.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fill addresses: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fill names: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open plan</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plans (*.csv *.txt);;All files (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save plan</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plans (*.csv)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save record</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Records (*.csv)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fill addresses</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>First address (the selected rows, in the table&apos;s order; addresses in use are skipped):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fill names</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name pattern, {n} for the number (e.g. PORTA {n}):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>First number:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A commission is under way and cannot be stopped: the window closes when it ends.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A commission is under way. Stop it first, then close?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ModeloSitio</name>
    <message>
        <source>unknown</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>waiting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>moving its address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>settings %1 of %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>set-up %1 of %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>checking by a search</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>confirmed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>failed: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>stopped</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>stopped: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n fault(s) in the plan</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>not found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>nothing to change</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (shared by %2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 units answer from this address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1, fault: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>state: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>none</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>State</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Serial</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Model</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Firmware</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MAC</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mask</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gateway</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Server</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ports (in/out)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New mask</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New gateway</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New server</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New in port</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New out port</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reader</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Changes</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
