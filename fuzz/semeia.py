#!/usr/bin/env python3
# Writes the seed corpus of fuzz_despacho into fuzz/corpus/: replies of each form and length, the
# settings and provisioning answers, empty and odd datagrams. Each file is one input: a first byte
# that chooses the sender (0 the unit being provisioned, 1 another listed unit, 2 a PC that is no
# unit, 3 an address of another network), then the datagram.
import os

def campo(r, pos, larg, val):
    val = val[:larg]
    r[pos - 1:pos - 1 + len(val)] = list(val)

def resposta(forma, modelo='D', fw='0183', serie='01234', srv='192168000001', gw='192168000254',
             mask='255255255000', mem='001', nome='PORTARIA', pin='03000', pout='03001'):
    curta = forma == 137
    r = ['0'] * (137 if curta else 496)
    campo(r, 1, 6, '@VVCOK'); campo(r, 7, 1, modelo); campo(r, 8, 4, fw); campo(r, 12, 5, serie)
    campo(r, 29, 12, srv); campo(r, 41, 12, gw); campo(r, 53, 12, mask)
    nome = nome[:15].ljust(15)
    if curta:
        campo(r, 112, 15, nome); campo(r, 127, 5, pin); campo(r, 132, 5, pout)
    else:
        campo(r, 458, 3, mem); campo(r, 471, 15, nome); campo(r, 486, 5, pin); campo(r, 491, 5, pout)
    return ''.join(r[:forma]).encode('latin-1')

SEMENTES = {
    'vazio-pc': (2, b''),
    'vazio-unidade': (0, b''),
    'descoberta-496': (1, resposta(496)),
    'descoberta-486': (1, resposta(486, modelo='G', mem='000')),
    'descoberta-137': (3, resposta(137, modelo='P')),
    'descoberta-da-unidade': (0, resposta(496, serie='00001', fw='0184')),
    'descoberta-serie-letra': (1, resposta(496, serie='0A234')),
    'descoberta-ip-letra': (1, resposta(496, gw='1921X8000254')),
    'descoberta-hex': (2, resposta(137, serie='$FFFF', pin='0x1F4', pout=' -001')),
    'descoberta-138': (1, resposta(137) + b'0'),
    'descoberta-curta': (2, b'@VVCOK'),
    'quase-descoberta': (2, b'@VVCO'),
    'descoberta-minuscula': (2, b'@vvcokD01830123'),
    'tip-servidor': (0, b'@TIPSOK'),
    'tip-endereco': (1, b'@TIPLOK'),
    'tip-so': (2, b'@TIP'),
    'nome': (0, b'@TNPOK'),
    'relogio': (0, b'@RSDOK'),
    'erro': (0, b'@ERR'),
    'texto': (2, b'ABC'),
    'zeros-e-altos': (1, b'@T\x00IP\x80\xff\x7f\r\n\tfim'),
    'controles': (3, bytes(range(0, 40))),
    'altos': (2, bytes(range(128, 256))),
    'maximo': (2, b'x' * 8192),
}

pasta = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'corpus')
os.makedirs(pasta, exist_ok=True)
for nome, (remetente, dados) in SEMENTES.items():
    with open(os.path.join(pasta, nome), 'wb') as f:
        f.write(bytes([remetente]) + dados)
