-- The movements of each budget item (nature of operation with a budget row) for the budget
-- statement ("Extrato Orçamento"): the budget itself on the first day of its year (or month),
-- each supplement or transfer of the change log on its date, and each exit that is not a bank
-- transfer as a negative amount (ORDEM 0, 1, 2 orders them within a day). SALDO runs over all of the item's history in date order, so a
-- statement of a period shows the balance the item had before it.
CREATE VIEW VW_ORCAMENTO_EXTRATO (CONTA, DESCRICAO, DATA, VALOR, SALDO, INDICE, TIPO, ORDEM) AS
SELECT M.CONTA, M.DESCRICAO, M.DATA, M.VALOR,
       SUM(M.VALOR) OVER (PARTITION BY M.CONTA ORDER BY M.DATA, M.ORDEM, M.INDICE),
       M.INDICE, M.TIPO, M.ORDEM
  FROM (SELECT C.CONTAS AS CONTA, C.A_NOME AS DESCRICAO,
               CAST(DATEADD(COALESCE(O.MES, 1) - 1 MONTH TO CAST(O.ANO || '-01-01' AS DATE)) AS DATE) AS DATA,
               CAST(O.ORCAMENTO AS NUMERIC(18,2)) AS VALOR, O.INDICE, CAST('ORCAMENTO' AS VARCHAR(15)) AS TIPO, 0 AS ORDEM
          FROM ORCAMENTO O JOIN CUSTOS C ON C.CUSTOS = O.CUSTOS
         WHERE O.ANO IS NOT NULL
        UNION ALL
        SELECT C.CONTAS, C.A_NOME, L.DATA1, L.VALOR, L.INDICE,
               IIF(L.ORCAMENTO_DEST IS NULL, 'SUPLEMENTACAO', 'TRANSFERENCIA'), 1
          FROM ORCAMENTOLOG L JOIN ORCAMENTO O ON O.INDICE = L.ORCAMENTO_ID JOIN CUSTOS C ON C.CUSTOS = O.CUSTOS
        UNION ALL
        SELECT C.CONTAS, C.A_NOME, MV.DATA1, -CAST(MC.VALOR AS NUMERIC(18,2)), MC.SEQUENCIA, 'EXECUTADO', 2
          FROM MOVCUSTOS MC JOIN MOVIMEN MV ON MV.NUMERO = MC.NUMERO JOIN CUSTOS C ON C.CUSTOS = MC.CUSTOS
         WHERE MV.TIPO = 'S' AND MV.TRANSFBANCARIA IS NULL
           AND EXISTS (SELECT 1 FROM ORCAMENTO O WHERE O.CUSTOS = MC.CUSTOS)) M;
