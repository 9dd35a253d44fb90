-- Totals of postings: one posting, a range of days, and day by day.
--
-- Conventions of every balance routine of this database:
-- * amounts are NUMERIC(18,2), debit positive; DIFERENCA = debits - credits;
-- * a line's amount is CAST(VALOR AS NUMERIC(18,2)): VALOR is stored already rounded to cents
--   in a double column, the cast only drops the binary noise, and the sums are then exact
--   (nothing is rounded here: Firebird would round halves away from zero);
-- * dates are DATE parameters and the last day of a range is included;
-- * cost-centre ranges: a line without a cost centre (NULL) counts as cost centre 0. Both
--   bounds NULL, or a range covering 1..99999 (what the listings pass for "Todos"), means
--   every line, with or without a cost centre.

SET TERM ^ ;

CREATE OR ALTER PROCEDURE CALC_SALDOS_LANCA (NUMERO INTEGER)
RETURNS (DEBITOS NUMERIC(18,2), CREDITOS NUMERIC(18,2), DIFERENCA NUMERIC(18,2))
AS
BEGIN
    SELECT COALESCE(SUM(IIF(L2.TIPO = 'D', CAST(L2.VALOR AS NUMERIC(18,2)), 0)), 0),
           COALESCE(SUM(IIF(L2.TIPO = 'C', CAST(L2.VALOR AS NUMERIC(18,2)), 0)), 0)
      FROM LANCACONTABIL2 L2
     WHERE L2.NUMERO = :NUMERO
      INTO :DEBITOS, :CREDITOS;
    DIFERENCA = DEBITOS - CREDITOS;
    SUSPEND;
END^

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
      INTO :DEBITO, :CREDITO;
    DIFERENCA = DEBITO - CREDITO;
    SUSPEND;
END^

-- One row per day that has posting lines in the range (balanced days included: the caller
-- keeps the rows whose DIFERENCA is not zero).
CREATE OR ALTER PROCEDURE INCONSISTENCIAS (
    DATA1 DATE, DATA2 DATE, CCUSTO1 INTEGER = NULL, CCUSTO2 INTEGER = NULL)
RETURNS (DATADIFERENCA DATE, DEBITOS NUMERIC(18,2), CREDITOS NUMERIC(18,2),
         DIFERENCA NUMERIC(18,2))
AS
DECLARE TODOS SMALLINT;
BEGIN
    TODOS = IIF((CCUSTO1 IS NULL AND CCUSTO2 IS NULL)
                OR (COALESCE(CCUSTO1, 0) <= 1 AND COALESCE(CCUSTO2, 99999) >= 99999), 1, 0);
    FOR SELECT L1.DATA,
               SUM(IIF(L2.TIPO = 'D', CAST(L2.VALOR AS NUMERIC(18,2)), 0)),
               SUM(IIF(L2.TIPO = 'C', CAST(L2.VALOR AS NUMERIC(18,2)), 0))
          FROM LANCACONTABIL1 L1
          JOIN LANCACONTABIL2 L2 ON L2.NUMERO = L1.NUMERO
         WHERE L1.DATA BETWEEN :DATA1 AND :DATA2
           AND (:TODOS = 1 OR COALESCE(L2.CCUSTO, 0) BETWEEN COALESCE(:CCUSTO1, 0)
                                                         AND COALESCE(:CCUSTO2, 2147483647))
         GROUP BY L1.DATA
          INTO :DATADIFERENCA, :DEBITOS, :CREDITOS
    DO
    BEGIN
        DIFERENCA = DEBITOS - CREDITOS;
        SUSPEND;
    END
END^

SET TERM ; ^
