#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "data/session/direito_acesso.h"

namespace fb { class Attachment; }

namespace sqlreports {

// One module parameter of EMPRESACONFIG.
struct ParametroSistema {
    int indice = 0;  // 0: not stored yet
    QString parametro, descricao, valor, grupo, texto;
};

// What a workstation stamps on the rows it writes.
struct EstacaoParametros {
    int usuario = 0;
    QString ip;
    QString versao;  // "Contabil-" + version
};

// The rules of the parameter browser (TBuscaConfiguracao) over the module parameters of one
// parameter system. The system is compared and stored in upper case, whatever case the
// caller gives. Values are always bound: the search text included. Editing follows the
// hosting window's rights row (INCLUIR, ALTERAR, EXCLUIR, or the administrator); each write
// commits at once.
class ParametrosDoSistema {
public:
    enum class Ordem { Parametro, Descricao, Valor, Grupo };

    ParametrosDoSistema(fb::Attachment& fatura, EstacaoParametros estacao, data::DireitoAcesso direitos);

    void defineSistema(const QString& sistema) { sistema_ = sistema.trimmed().toUpper(); }
    const QString& sistema() const { return sistema_; }

    // The kinds (GRUPO) of the system, in order.
    QStringList tipos() const;
    // The system's parameters: of one kind when `tipo` is given, whose name contains `busca`
    // (without regard to case) when it is given, in the order asked.
    std::vector<ParametroSistema> lista(const QString& tipo = {}, const QString& busca = {},
                                       Ordem ordem = Ordem::Parametro, bool decrescente = false) const;
    std::optional<ParametroSistema> carrega(int indice) const;

    // Makes sure the parameter exists: adds it with the default value, or brings its
    // description and kind up to date, writing the default only where the value is empty
    // (a value the user set is kept).
    void IncParametro(const QString& descricao, const QString& parametro, const QString& tipo, const QString& padrao);

    // Stores a row typed in the grid (a new one takes the current system); returns its key.
    int grava(const ParametroSistema& p);
    void exclui(int indice);

    bool podeIncluir() const { return estacao_.usuario == 1 || direitos_.podeIncluir(); }
    bool podeAlterar() const { return estacao_.usuario == 1 || direitos_.podeAlterar(); }
    bool podeExcluir() const { return estacao_.usuario == 1 || direitos_.podeExcluir(); }

private:
    fb::Attachment& fatura_;
    EstacaoParametros estacao_;
    data::DireitoAcesso direitos_;
    QString sistema_;
};

}  // namespace sqlreports
