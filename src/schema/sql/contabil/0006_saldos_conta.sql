-- Balances of ONE account, from its own lines only: the callers walk an account's subtree
-- themselves and add the results, so a synthetic account here counts only lines posted
-- directly to it.
--
-- Cost-centre list text (BALANCETE, CALC_SALDOS_CONTA_DIA2): integers separated by commas,
-- as "0,1,7". A line without a cost centre (NULL) counts as 0. "0" alone, an empty text or
-- NULL mean every line. The list is matched as text (no statement is built from it).

SET TERM ^ ;

-- TIPO "S" (the default): every posting counts. TIPO "N": year-end closing postings
-- (ENCERRAMENTO = "S") are left out, giving the balances as they stood before any closing.
CREATE OR ALTER PROCEDURE BALANCETE (
    CONTA INTEGER, DATA1 DATE, DATA2 DATE, TIPO CHAR(1) = 'S', CUSTOS VARCHAR(4000) = '0')
RETURNS (SALDOANTERIOR NUMERIC(18,2), DEBITOS NUMERIC(18,2), CREDITOS NUMERIC(18,2),
         SALDO NUMERIC(18,2))
AS
DECLARE TODOS SMALLINT;
DECLARE LISTA VARCHAR(4010);
BEGIN
    LISTA = ',' || REPLACE(COALESCE(CUSTOS, ''), ' ', '') || ',';
    TODOS = IIF(LISTA IN (',,', ',0,'), 1, 0);
    SELECT COALESCE(SUM(IIF(L1.DATA < :DATA1,
                            IIF(L2.TIPO = 'D', 1, -1) * CAST(L2.VALOR AS NUMERIC(18,2)), 0)), 0),
           COALESCE(SUM(IIF(L1.DATA >= :DATA1 AND L2.TIPO = 'D',
                            CAST(L2.VALOR AS NUMERIC(18,2)), 0)), 0),
           COALESCE(SUM(IIF(L1.DATA >= :DATA1 AND L2.TIPO = 'C',
                            CAST(L2.VALOR AS NUMERIC(18,2)), 0)), 0)
      FROM LANCACONTABIL2 L2
      JOIN LANCACONTABIL1 L1 ON L1.NUMERO = L2.NUMERO
     WHERE L2.CODIGOCONTABIL = :CONTA
       AND L1.DATA <= :DATA2
       AND (:TIPO IS DISTINCT FROM 'N' OR L1.ENCERRAMENTO IS DISTINCT FROM 'S')
       AND (:TODOS = 1 OR POSITION(',' || COALESCE(L2.CCUSTO, 0) || ',' IN :LISTA) > 0)
      INTO :SALDOANTERIOR, :DEBITOS, :CREDITOS;
    SALDO = SALDOANTERIOR + DEBITOS - CREDITOS;
    SUSPEND;
END^

-- CUSTOS is a condition over the posting lines ("(1=1)" for all), as the vertical analysis
-- passes it; it is produced by the program's condition builder from integers only.
CREATE OR ALTER PROCEDURE BALANCETE1 (
    CONTA VARCHAR(20), DATA1 DATE, DATA2 DATE, CUSTOS VARCHAR(8000) = '(1=1)')
RETURNS (SALDOANTERIOR NUMERIC(18,2), DEBITOS NUMERIC(18,2), CREDITOS NUMERIC(18,2),
         SALDO NUMERIC(18,2))
AS
DECLARE CONDICAO VARCHAR(8000);
BEGIN
    CONDICAO = COALESCE(NULLIF(TRIM(CUSTOS), ''), '(1=1)');
    EXECUTE STATEMENT (
        'SELECT COALESCE(SUM(IIF(LANCACONTABIL1.DATA < :INICIO, IIF(LANCACONTABIL2.TIPO = ''D'', 1, -1)'
        || ' * CAST(LANCACONTABIL2.VALOR AS NUMERIC(18,2)), 0)), 0),'
        || ' COALESCE(SUM(IIF(LANCACONTABIL1.DATA >= :INICIO AND LANCACONTABIL2.TIPO = ''D'','
        || ' CAST(LANCACONTABIL2.VALOR AS NUMERIC(18,2)), 0)), 0),'
        || ' COALESCE(SUM(IIF(LANCACONTABIL1.DATA >= :INICIO AND LANCACONTABIL2.TIPO = ''C'','
        || ' CAST(LANCACONTABIL2.VALOR AS NUMERIC(18,2)), 0)), 0)'
        || ' FROM LANCACONTABIL2 JOIN LANCACONTABIL1 ON LANCACONTABIL1.NUMERO = LANCACONTABIL2.NUMERO'
        || ' WHERE LANCACONTABIL2.CODIGOCONTABIL = :CONTA AND LANCACONTABIL1.DATA <= :FIM'
        || ' AND (' || CONDICAO || ')')
        (CONTA := CAST(TRIM(:CONTA) AS INTEGER), INICIO := :DATA1, FIM := :DATA2)
        INTO :SALDOANTERIOR, :DEBITOS, :CREDITOS;
    SALDO = SALDOANTERIOR + DEBITOS - CREDITOS;
    SUSPEND;
END^

-- The account's balance of every posting dated before DATA (the ledger's opening line).
CREATE OR ALTER PROCEDURE CALC_SALDOS_CONTA_DIA2 (
    CONTA VARCHAR(20), DATA DATE, CUSTOS VARCHAR(4000) = '0')
RETURNS (SALDO NUMERIC(18,2))
AS
DECLARE TODOS SMALLINT;
DECLARE LISTA VARCHAR(4010);
DECLARE CODIGO INTEGER;
BEGIN
    CODIGO = CAST(TRIM(CONTA) AS INTEGER);
    LISTA = ',' || REPLACE(COALESCE(CUSTOS, ''), ' ', '') || ',';
    TODOS = IIF(LISTA IN (',,', ',0,'), 1, 0);
    SELECT COALESCE(SUM(IIF(L2.TIPO = 'D', 1, -1) * CAST(L2.VALOR AS NUMERIC(18,2))), 0)
      FROM LANCACONTABIL2 L2
      JOIN LANCACONTABIL1 L1 ON L1.NUMERO = L2.NUMERO
     WHERE L2.CODIGOCONTABIL = :CODIGO
       AND L1.DATA < :DATA
       AND (:TODOS = 1 OR POSITION(',' || COALESCE(L2.CCUSTO, 0) || ',' IN :LISTA) > 0)
      INTO :SALDO;
    SUSPEND;
END^

SET TERM ; ^
