#pragma once

#include <QString>
#include <optional>
#include <utility>
#include <vector>

#include "data/session/direito_acesso.h"

namespace fb { class Attachment; }

namespace sqlreports {

// One output column of a saved report (RELATORIOS1).
struct CampoRelatorio {
    int sequencia = 0;  // 0: not stored yet
    int indice = 0;
    int ordem = 0;
    QString campo, titulo;
    int tamanho = 0;
    QString alinhamento = QStringLiteral("E");  // "C" centre, "D" right, "E" left
    QString mascara;
    QString totaliza = QStringLiteral("N");
    QString grupo;       // "1".."4": a grouping level
    QString totalGrupo;  // "S": added to the group total
    int grafico = 0;     // chart kind of the column

    // 1..4 when the column is a grouping level, else 0.
    int nivelGrupo() const;
};

// One saved report (RELATORIOS) with its columns in ORDEM order.
struct RelatorioSql {
    int indice = 0;  // 0: not stored yet
    QString relatorio;
    QString script;
    int colunas = 1;
    QString orientacao = QStringLiteral("0");  // "1" landscape
    QString zebra, ordem, linha;               // "1": on
    QString fonteDetalhe;
    int fonteDetalheTam = 0;
    QString ativo;
    std::vector<CampoRelatorio> campos;
};

// The checks a column passes before it is stored: ALINHAMENTO "C", "D" or "E" and TOTALIZA
// "S" or "N" (the program's messages); GRUPO and TOTALGRUPO are cut to their one character.
// Returns the message of the first failed check, nothing when the row may be stored.
std::optional<QString> confereCampo(CampoRelatorio& campo);

inline const QString kModuloRelatorioDinamico = QStringLiteral("&Relatório Dinâmico");

// The library of saved reports on the main database. Reading is open to whoever opens the
// builder; writing follows the builder's rights row: including a report or a column needs
// INCLUIR, changing one (its statement above all) ALTERAR, deleting EXCLUIR, or the
// administrator (user 1). A refusal is data::RegraViolada and writes nothing. Each write
// commits at once.
class BibliotecaRelatorios {
public:
    BibliotecaRelatorios(fb::Attachment& fatura, int usuario, data::DireitoAcesso direitos);

    // (INDICE, RELATORIO) of every report, by name.
    std::vector<std::pair<int, QString>> lista() const;
    std::optional<RelatorioSql> carrega(int indice) const;
    // The first report (by name order) whose trimmed name equals `nome`.
    std::optional<RelatorioSql> localizaPorNome(const QString& nome) const;

    bool podeIncluir() const;
    bool podeAlterar() const;
    bool podeExcluir() const;

    // Stores the report's own row (not its columns); a new one takes its key from the
    // generator. Returns the key.
    int grava(const RelatorioSql& relatorio);
    void exclui(int indice);  // with its columns
    // Stores one column of a stored report; returns it as stored (with its key).
    CampoRelatorio gravaCampo(CampoRelatorio campo);
    void excluiCampo(int sequencia);

private:
    void exige(bool permitido, const QString& acao) const;

    fb::Attachment& fatura_;
    int usuario_;
    data::DireitoAcesso direitos_;
};

}  // namespace sqlreports
