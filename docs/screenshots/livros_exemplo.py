"""Writes the example book's chart, cost centres, postings of 2024 (and early 2025) and company data:
plano.csv, centros.csv, lancamentos.csv (the sheet columns A-G) and empresa.sql."""
import datetime
import random

random.seed(7)
PLANO = [
    ("1", "ATIVO"), ("11", "ATIVO CIRCULANTE"), ("111", "DISPONIVEL"), ("11101", "CAIXA E EQUIVALENTES"),
    ("11101001", "CAIXA GERAL"), ("11101002", "BANCO DO BRASIL C/C 1234-5"), ("11101003", "CAIXA ECONOMICA C/C 987-0"),
    ("112", "CREDITOS"), ("11201", "CLIENTES"), ("11201001", "DUPLICATAS A RECEBER"), ("11201002", "CARTOES A RECEBER"),
    ("113", "ESTOQUES"), ("11301", "MERCADORIAS"), ("11301001", "MERCADORIAS PARA REVENDA"),
    ("12", "ATIVO NAO CIRCULANTE"), ("121", "IMOBILIZADO"), ("12101", "BENS EM OPERACAO"),
    ("12101001", "MOVEIS E UTENSILIOS"), ("12101002", "VEICULOS"),
    ("2", "PASSIVO"), ("21", "PASSIVO CIRCULANTE"), ("211", "OBRIGACOES"), ("21101", "FORNECEDORES"),
    ("21101001", "FORNECEDORES NACIONAIS"), ("21102", "OBRIGACOES TRABALHISTAS"), ("21102001", "SALARIOS A PAGAR"),
    ("21102002", "INSS A RECOLHER"), ("21102003", "FGTS A RECOLHER"), ("21103", "OBRIGACOES TRIBUTARIAS"),
    ("21103001", "ICMS A RECOLHER"), ("21103002", "SIMPLES NACIONAL A RECOLHER"),
    ("23", "PATRIMONIO LIQUIDO"), ("231", "CAPITAL SOCIAL"), ("23101", "CAPITAL SUBSCRITO"),
    ("23101001", "CAPITAL SOCIAL INTEGRALIZADO"), ("232", "RESULTADOS"), ("23201", "LUCROS OU PREJUIZOS"),
    ("23201001", "LUCROS ACUMULADOS"),
    ("3", "RECEITAS"), ("31", "RECEITA OPERACIONAL"), ("311", "RECEITA BRUTA"), ("31101", "VENDAS"),
    ("31101001", "VENDA DE MERCADORIAS"), ("31101002", "PRESTACAO DE SERVICOS"),
    ("4", "DESPESAS"), ("41", "CUSTOS E DESPESAS OPERACIONAIS"), ("411", "CUSTOS"), ("41101", "CUSTO DAS MERCADORIAS"),
    ("41101001", "CUSTO DAS MERCADORIAS VENDIDAS"), ("412", "DESPESAS ADMINISTRATIVAS"), ("41201", "PESSOAL"),
    ("41201001", "SALARIOS E ORDENADOS"), ("41201002", "ENCARGOS SOCIAIS"), ("41202", "GERAIS"),
    ("41202001", "ALUGUEIS"), ("41202002", "ENERGIA ELETRICA"), ("41202003", "TELEFONE E INTERNET"),
    ("41202004", "MATERIAL DE ESCRITORIO"), ("413", "DESPESAS TRIBUTARIAS"), ("41301", "IMPOSTOS"),
    ("41301001", "SIMPLES NACIONAL"),
]
COD = {c: i for i, (c, _) in enumerate(PLANO, 1)}


def valor(v):
    return f"{v:.2f}".replace(".", ",")


def main():
    with open("plano.csv", "w") as f:
        f.write("CODIGOCONTABIL;CONTAS;NOME\n")
        for i, (c, n) in enumerate(PLANO, 1):
            f.write(f"{i};{c};{n}\n")
    with open("centros.csv", "w") as f:
        f.write("CENTROCUSTO;NOME;DATAMIN\n1;ADMINISTRACAO;01/01/2020\n2;LOJA CENTRO;01/01/2020\n3;LOJA SHOPPING;01/01/2020\n")
    linhas = []

    def lanc(data, historico, partidas):
        for n, (dc, cc, v, conta, hl) in enumerate(partidas):
            primeira = n == 0  # a row with a date starts a new posting
            linhas.append((data if primeira else "", historico if primeira else "", dc, cc, v, COD[conta], hl))

    lanc("02/01/2024", "INTEGRALIZACAO DE CAPITAL SOCIAL",
         [("D", 1, "50000,00", "11101002", ""), ("C", 1, "50000,00", "23101001", "")])
    inicio = datetime.date(2024, 1, 3)
    for k in range(90):
        d = (inicio + datetime.timedelta(days=k * 4)).strftime("%d/%m/%Y")
        cc = random.choice([2, 3])
        v = random.randint(50000, 900000) / 100
        nf = 1000 + k
        lanc(d, f"VENDA DE MERCADORIAS CONFORME NF {nf}",
             [("D", cc, valor(v), random.choice(["11101001", "11201001", "11201002"]), ""),
              ("C", cc, valor(v), "31101001", "")])
        if k % 3 == 0:
            lanc(d, f"BAIXA DO CUSTO DA NF {nf}",
                 [("D", cc, valor(v * 0.55), "41101001", ""), ("C", cc, valor(v * 0.55), "11301001", "")])
        if k % 7 == 0:
            lanc(d, f"PAGAMENTO DE ALUGUEL REF. {d[3:]}",
                 [("D", 1, "3500,00", "41202001", ""), ("C", 1, "3500,00", "11101002", "")])
        if k % 5 == 0:
            a = valor(random.randint(20000, 90000) / 100)
            lanc(d, "CONTA DE ENERGIA ELETRICA",
                 [("D", 1, a, "41202002", "COELBA - UNIDADE CONSUMIDORA 7788"), ("C", 1, a, "11101002", "")])
        if k % 6 == 0:
            a = valor(random.randint(100000, 400000) / 100)
            lanc(d, "COMPRA DE MERCADORIAS A PRAZO",
                 [("D", 1, a, "11301001", ""), ("C", 1, a, "21101001", "FORNECEDOR: DISTRIBUIDORA NORDESTE LTDA")])
    # A first quarter of 2025, for the reports that set two years side by side (after 2024's
    # postings, so the 2024 book stays as it was).
    for k in range(20):
        d = (datetime.date(2025, 1, 2) + datetime.timedelta(days=k * 4)).strftime("%d/%m/%Y")
        cc = random.choice([2, 3])
        v = random.randint(50000, 900000) / 100
        lanc(d, f"VENDA DE MERCADORIAS CONFORME NF {2000 + k}",
             [("D", cc, valor(v), random.choice(["11101001", "11201001"]), ""), ("C", cc, valor(v), "31101001", "")])
        if k % 4 == 0:
            lanc(d, f"PAGAMENTO DE ALUGUEL REF. {d[3:]}",
                 [("D", 1, "3800,00", "41202001", ""), ("C", 1, "3800,00", "11101002", "")])
    with open("lancamentos.csv", "w") as f:
        f.write("DATA;HISTORICO;DC;CCUSTO;VALOR;CONTA;HISTORICO_LINHA\n")
        for r in linhas:
            f.write(";".join(str(x) for x in r) + "\n")
    with open("empresa.sql", "w") as f:
        f.write("""UPDATE EMPRESAS SET RAZAOSOCIAL='COMERCIAL BAIANA DE ALIMENTOS LTDA', ENDERECO='AVENIDA SETE DE SETEMBRO',
 NUMERO='1250', BAIRRO='CENTRO', CIDADE='SALVADOR', UF='BA', CEP='40060001', CNPJ='12345678000195',
 TELEFONE='7133334444', EMAIL='contabilidade@comercialbaiana.com.br', NIRE='29201234567', ORGCOMP='JUCEB'
 WHERE CODIGO=1;
UPDATE OR INSERT INTO EMPRESACONFIG (INDICE, PARAMETRO, SISTEMA, VALOR) VALUES (9001, 'nomecontador', 'CONTABIL', 'MARIA DAS GRAÇAS SANTOS') MATCHING (INDICE);
UPDATE OR INSERT INTO EMPRESACONFIG (INDICE, PARAMETRO, SISTEMA, VALOR) VALUES (9002, 'crccontador', 'CONTABIL', 'BA-012345/O-6') MATCHING (INDICE);
UPDATE OR INSERT INTO EMPRESACONFIG (INDICE, PARAMETRO, SISTEMA, VALOR) VALUES (9003, 'cpfcontador', 'CONTABIL', '123.456.789-09') MATCHING (INDICE);
UPDATE OR INSERT INTO EMPRESACONFIG (INDICE, PARAMETRO, SISTEMA, VALOR) VALUES (9004, 'nomediretor', 'CONTABIL', 'JOSÉ CARLOS OLIVEIRA') MATCHING (INDICE);
UPDATE OR INSERT INTO EMPRESACONFIG (INDICE, PARAMETRO, SISTEMA, VALOR) VALUES (9005, 'cpfdiretor', 'CONTABIL', '987.654.321-00') MATCHING (INDICE);
UPDATE OR INSERT INTO EMPRESACONFIG (INDICE, PARAMETRO, SISTEMA, VALOR) VALUES (9006, 'descricaodiretor', 'CONTABIL', 'Sócio-Administrador') MATCHING (INDICE);
COMMIT;
""")


main()
