-- Reopening a closed year.
--
-- A year-end closing writes, per result account, a posting dated on the last day of the
-- closed period with ENCERRAMENTO = 'S' and the origin mark 'FCH' + that date (dd/mm/yy),
-- then moves DATAINICIAL of the accounts below group 5 to the next day.
-- ABREEXERCICIO(ANO) removes exactly those postings whose date falls in ANO (their lines go
-- with them through the foreign key); postings merely ticked "Encerramento" by hand, without
-- the closing's mark, are kept. DATAINICIAL of an account below group 5 that still holds the
-- day after a removed closing goes back to 1 January of ANO: the value before the closing is
-- not kept anywhere, and the reopened year is the earliest it can have been in use.
-- Returns one row: the number of postings removed (0 when the year was not closed).

SET TERM ^ ;

CREATE OR ALTER PROCEDURE ABREEXERCICIO (ANO INTEGER)
RETURNS (LANCAMENTOS INTEGER)
AS
DECLARE INICIO DATE;
DECLARE FIM DATE;
DECLARE FECHAMENTO DATE;
BEGIN
    LANCAMENTOS = 0;
    IF (ANO IS NULL OR ANO < 1900 OR ANO > 9999) THEN
    BEGIN
        SUSPEND;
        EXIT;
    END
    INICIO = CAST(ANO || '-01-01' AS DATE);
    FIM = CAST(ANO || '-12-31' AS DATE);

    FOR SELECT DISTINCT DATA FROM LANCACONTABIL1
         WHERE DATA BETWEEN :INICIO AND :FIM
           AND ENCERRAMENTO = 'S' AND IMPORTADO STARTING WITH 'FCH'
          INTO :FECHAMENTO
    DO
        UPDATE PLANOCONTAS SET DATAINICIAL = :INICIO
         WHERE CONTAS < '5' AND DATAINICIAL = DATEADD(1 DAY TO :FECHAMENTO);

    DELETE FROM LANCACONTABIL1
     WHERE DATA BETWEEN :INICIO AND :FIM
       AND ENCERRAMENTO = 'S' AND IMPORTADO STARTING WITH 'FCH';
    LANCAMENTOS = ROW_COUNT;
    SUSPEND;
END^

SET TERM ; ^
