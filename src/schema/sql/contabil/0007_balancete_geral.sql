-- Trial balance of the whole chart in one grouped pass.
--
-- CONSULTA: condition over the posting lines that selects the period's movement.
-- DATAINICIO: first day of the period; ANTERIOR sums the lines dated before it that satisfy
--   CONSULTA2 (the opening condition, "(1=1)" for all).
-- The conditions may name LANCACONTABIL1/LANCACONTABIL2 columns, qualified or not (DATA,
-- ENCERRAMENTO, CCUSTO, CODIGOCONTABIL...). The program builds them from dates, integers and
-- fixed words only; saved user reports may call the procedure with their own text.
--
-- Result: one row per account of the chart (accounts without movement give zeros), ordered
-- by CONTAS. Every account carries the sums of the lines posted to it and to every account
-- whose code starts with its code (CONTAS STARTING WITH), so a synthetic account sums its
-- subtree. SALDO = ANTERIOR + DEBITO - CREDITO, debit positive. Callers may still group the
-- rows (older versions of this procedure repeated accounts).

SET TERM ^ ;

CREATE OR ALTER PROCEDURE BALANCETEGERAL (
    CONSULTA VARCHAR(8000), DATAINICIO DATE, CONSULTA2 VARCHAR(8000) = '(1=1)')
RETURNS (CODIGOCONTABIL INTEGER, CONTAS VARCHAR(13), NOME VARCHAR(110),
         ANTERIOR NUMERIC(18,2), DEBITO NUMERIC(18,2), CREDITO NUMERIC(18,2),
         SALDO NUMERIC(18,2))
AS
DECLARE CHAMADA BIGINT;
DECLARE CONTA INTEGER;
DECLARE VALOR_A NUMERIC(18,2);
DECLARE VALOR_D NUMERIC(18,2);
DECLARE VALOR_C NUMERIC(18,2);
DECLARE LINHAS VARCHAR(200) =
    ' FROM LANCACONTABIL2 JOIN LANCACONTABIL1 ON LANCACONTABIL1.NUMERO = LANCACONTABIL2.NUMERO ';
DECLARE VALOR VARCHAR(100) = 'CAST(LANCACONTABIL2.VALOR AS NUMERIC(18,2))';
BEGIN
    CHAMADA = GEN_ID(GEN_TMP_BALANCETE, 1);

    IF (DATAINICIO IS NOT NULL) THEN
        FOR EXECUTE STATEMENT (
            'SELECT LANCACONTABIL2.CODIGOCONTABIL,'
            || ' SUM(IIF(LANCACONTABIL2.TIPO = ''D'', 1, -1) * ' || VALOR || ')'
            || LINHAS || 'WHERE LANCACONTABIL1.DATA < :INICIO AND ('
            || COALESCE(NULLIF(TRIM(CONSULTA2), ''), '1=1')
            || ') GROUP BY LANCACONTABIL2.CODIGOCONTABIL')
            (INICIO := :DATAINICIO)
            INTO :CONTA, :VALOR_A
        DO
            INSERT INTO TMP_BALANCETE (CHAMADA, CODIGOCONTABIL, CONTAS, ANTERIOR)
            SELECT :CHAMADA, P.CODIGOCONTABIL, P.CONTAS, :VALOR_A
              FROM PLANOCONTAS P WHERE P.CODIGOCONTABIL = :CONTA;

    FOR EXECUTE STATEMENT (
        'SELECT LANCACONTABIL2.CODIGOCONTABIL,'
        || ' SUM(IIF(LANCACONTABIL2.TIPO = ''D'', ' || VALOR || ', 0)),'
        || ' SUM(IIF(LANCACONTABIL2.TIPO = ''C'', ' || VALOR || ', 0))'
        || LINHAS || 'WHERE (' || COALESCE(NULLIF(TRIM(CONSULTA), ''), '1=1')
        || ') GROUP BY LANCACONTABIL2.CODIGOCONTABIL')
        INTO :CONTA, :VALOR_D, :VALOR_C
    DO
        INSERT INTO TMP_BALANCETE (CHAMADA, CODIGOCONTABIL, CONTAS, DEBITO, CREDITO)
        SELECT :CHAMADA, P.CODIGOCONTABIL, P.CONTAS, :VALOR_D, :VALOR_C
          FROM PLANOCONTAS P WHERE P.CODIGOCONTABIL = :CONTA;

    FOR SELECT P.CODIGOCONTABIL, P.CONTAS, P.NOME,
               COALESCE(SUM(T.ANTERIOR), 0), COALESCE(SUM(T.DEBITO), 0),
               COALESCE(SUM(T.CREDITO), 0)
          FROM PLANOCONTAS P
          LEFT JOIN TMP_BALANCETE T
            ON T.CHAMADA = :CHAMADA AND T.CONTAS STARTING WITH P.CONTAS
         GROUP BY P.CONTAS, P.CODIGOCONTABIL, P.NOME
         ORDER BY P.CONTAS
          INTO :CODIGOCONTABIL, :CONTAS, :NOME, :ANTERIOR, :DEBITO, :CREDITO
    DO
    BEGIN
        SALDO = ANTERIOR + DEBITO - CREDITO;
        SUSPEND;
    END

    DELETE FROM TMP_BALANCETE WHERE CHAMADA = :CHAMADA;
END^

SET TERM ; ^
