-- GET_IMAGE_KEYS(MOVIMEN_ID, CPR1_ID): the owner keys of the image bank (IMAGENS.TIPO) of the
-- documents that also belong to a bank movement or to a payable/receivable title, besides the
-- record's own key ("CC" + movement, "CPR" + title), which the caller adds itself.
--   For a movement: "CPR" + each title whose parcels the movement settled (MOVCUSTOS.CPR points
--   at the parcel CPR2.NUMERO), "EST1" + the stock entry such a title came from, and "CC" + the
--   other movement of a bank transfer.
--   For a title: "CC" + each movement that settled one of its parcels, and "EST1" + its stock
--   entry.
-- One key per row, each once; an unknown number returns none. The caller binds every key.
SET TERM ^ ;
CREATE OR ALTER PROCEDURE GET_IMAGE_KEYS (MOVIMEN_ID INTEGER, CPR1_ID INTEGER)
RETURNS (IMAGE_TIPO VARCHAR(30)) AS
BEGIN
    IF (MOVIMEN_ID IS NOT NULL) THEN
    BEGIN
        FOR SELECT DISTINCT CHAVE FROM (
                SELECT 'CPR' || P.NUMEROCPR AS CHAVE
                  FROM MOVCUSTOS M JOIN CPR2 P ON P.NUMERO = M.CPR
                 WHERE M.NUMERO = :MOVIMEN_ID
                UNION
                SELECT 'EST1' || T.LANCAALMOXA
                  FROM MOVCUSTOS M JOIN CPR2 P ON P.NUMERO = M.CPR JOIN CPR1 T ON T.NUMEROCPR = P.NUMEROCPR
                 WHERE M.NUMERO = :MOVIMEN_ID AND T.LANCAALMOXA IS NOT NULL AND T.LANCAALMOXA <> 0
                UNION
                SELECT 'CC' || V.TRANSFBANCARIA
                  FROM MOVIMEN V
                 WHERE V.NUMERO = :MOVIMEN_ID AND V.TRANSFBANCARIA IS NOT NULL AND V.TRANSFBANCARIA <> 0)
            INTO :IMAGE_TIPO DO
            SUSPEND;
    END
    IF (CPR1_ID IS NOT NULL) THEN
    BEGIN
        FOR SELECT DISTINCT CHAVE FROM (
                SELECT 'CC' || M.NUMERO AS CHAVE
                  FROM CPR2 P JOIN MOVCUSTOS M ON M.CPR = P.NUMERO
                 WHERE P.NUMEROCPR = :CPR1_ID
                UNION
                SELECT 'EST1' || T.LANCAALMOXA
                  FROM CPR1 T
                 WHERE T.NUMEROCPR = :CPR1_ID AND T.LANCAALMOXA IS NOT NULL AND T.LANCAALMOXA <> 0)
            INTO :IMAGE_TIPO DO
            SUSPEND;
    END
END^
SET TERM ; ^
