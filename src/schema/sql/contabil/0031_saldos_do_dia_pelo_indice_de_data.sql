-- The day totals the posting window reruns after every line must read only the lines of that
-- day. Without a plan the optimizer, misled by index statistics taken while the tables were
-- empty, walks every posting line and joins the header by its key (a third of a second per
-- call at 200,000 lines, seconds at a million). The plan names the date index of the headers
-- and the lines' foreign key; the totals are the same.

SET TERM ^ ;

CREATE OR ALTER PROCEDURE CALC_SALDOS_DIA (
    DATA1 DATE, DATA2 DATE, CCUSTO1 INTEGER = NULL, CCUSTO2 INTEGER = NULL)
RETURNS (DEBITO NUMERIC(18,2), CREDITO NUMERIC(18,2), DIFERENCA NUMERIC(18,2))
AS
DECLARE TODOS SMALLINT;
BEGIN
    TODOS = IIF((CCUSTO1 IS NULL AND CCUSTO2 IS NULL)
                OR (COALESCE(CCUSTO1, 0) <= 1 AND COALESCE(CCUSTO2, 99999) >= 99999), 1, 0);
    SELECT COALESCE(SUM(IIF(L2.TIPO = 'D', CAST(L2.VALOR AS NUMERIC(18,2)), 0)), 0),
           COALESCE(SUM(IIF(L2.TIPO = 'C', CAST(L2.VALOR AS NUMERIC(18,2)), 0)), 0)
      FROM LANCACONTABIL1 L1
      JOIN LANCACONTABIL2 L2 ON L2.NUMERO = L1.NUMERO
     WHERE L1.DATA BETWEEN :DATA1 AND :DATA2
       AND (:TODOS = 1 OR COALESCE(L2.CCUSTO, 0) BETWEEN COALESCE(:CCUSTO1, 0)
                                                     AND COALESCE(:CCUSTO2, 2147483647))
      PLAN JOIN (L1 INDEX (IDX_LANCACONTABIL1_DATA), L2 INDEX (FK_LANCACONTABIL2_LANCAMENTO))
      INTO :DEBITO, :CREDITO;
    DIFERENCA = DEBITO - CREDITO;
    SUSPEND;
END^

SET TERM ; ^
