-- The start dates a year-end closing replaced, so that reopening the year puts back exactly
-- what the closing moved.
--
-- A closing moves DATAINICIAL of the accounts below group 5 to the day after its period and
-- first records here, per closing end date, the value each moved account held (NULL included).
-- ABREEXERCICIO(ANO) gives each account still holding the day after one of that year's closings
-- its recorded value back and drops the record; for a closing written before the record was
-- kept, such accounts go back to 1 January of ANO as before. Then it removes that year's
-- closing postings (ENCERRAMENTO = 'S' and the mark 'FCH' + date), their lines going with them.
-- Returns one row: the number of postings removed (0 when the year was not closed).

CREATE TABLE FECHAMENTODATAINICIAL (
    FECHAMENTO DATE NOT NULL,
    CODIGOCONTABIL INTEGER NOT NULL,
    DATAINICIAL DATE,
    CONSTRAINT PK_FECHAMENTODATAINICIAL PRIMARY KEY (FECHAMENTO, CODIGOCONTABIL)
);

SET TERM ^ ;

CREATE OR ALTER PROCEDURE ABREEXERCICIO (ANO INTEGER)
RETURNS (LANCAMENTOS INTEGER)
AS
DECLARE INICIO DATE;
DECLARE FIM DATE;
DECLARE FECHAMENTO DATE;
BEGIN
    LANCAMENTOS = 0;
    IF (ANO IS NULL OR ANO < 1000 OR ANO > 9999) THEN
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
    BEGIN
        IF (EXISTS (SELECT 1 FROM FECHAMENTODATAINICIAL WHERE FECHAMENTO = :FECHAMENTO)) THEN
        BEGIN
            UPDATE PLANOCONTAS P
               SET DATAINICIAL = (SELECT F.DATAINICIAL FROM FECHAMENTODATAINICIAL F
                                   WHERE F.FECHAMENTO = :FECHAMENTO AND F.CODIGOCONTABIL = P.CODIGOCONTABIL)
             WHERE P.CONTAS < '5' AND P.DATAINICIAL = DATEADD(1 DAY TO :FECHAMENTO)
               AND EXISTS (SELECT 1 FROM FECHAMENTODATAINICIAL F
                            WHERE F.FECHAMENTO = :FECHAMENTO AND F.CODIGOCONTABIL = P.CODIGOCONTABIL);
            DELETE FROM FECHAMENTODATAINICIAL WHERE FECHAMENTO = :FECHAMENTO;
        END
        ELSE
            UPDATE PLANOCONTAS SET DATAINICIAL = :INICIO
             WHERE CONTAS < '5' AND DATAINICIAL = DATEADD(1 DAY TO :FECHAMENTO);
    END

    DELETE FROM LANCACONTABIL1
     WHERE DATA BETWEEN :INICIO AND :FIM
       AND ENCERRAMENTO = 'S' AND IMPORTADO STARTING WITH 'FCH';
    LANCAMENTOS = ROW_COUNT;
    SUSPEND;
END^

SET TERM ; ^
