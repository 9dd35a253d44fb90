#pragma once

#include <QString>
#include <QStringList>

namespace data { class IniFile; }
namespace fb { class Attachment; }

namespace data {

// The running module's parameters (EMPRESACONFIG rows of its system), loaded once at start:
// the arrays VetorConfig (names) and VetorConfigVal (values). Index 0 always holds
// "NUMEROTOTALVETOR" = "1".
class ParametrosModulo {
public:
    ParametrosModulo();
    // Loads the rows whose system is `sistema` (compared without regard to case) and that hold a
    // value: a row without one is no parameter, and must not hide a later row of the same name.
    void carrega(fb::Attachment& fatura, const QString& sistema = QStringLiteral("CONTABIL"));
    void adiciona(const QString& nome, const QString& valor);

    // The value of the first parameter whose name equals `nome` without regard to case;
    // empty text when none does.
    QString LerParametro(const QString& nome) const;
    int ultimoIndice() const { return ultimoIndice_; }

    const QStringList& VetorConfig() const { return nomes_; }
    const QStringList& VetorConfigVal() const { return valores_; }

private:
    QStringList nomes_;
    QStringList valores_;
    mutable int ultimoIndice_ = -1;
};

// The first non-NULL VALOR of EMPRESACONFIG for that system and parameter (both compared
// without regard to case); empty text when none.
QString LerParametroSistema(fb::Attachment& fatura, const QString& sistema, const QString& nome);

// A per-user parameter: the USUARIOCONFIG row of the user for the module `sistema` (compared
// without regard to case) and the parameter `nome` (compared exactly). Without a row: the
// key `nome` of user.ini in `secao` ("main" when empty), unless `secao` is "NADA", which
// gives empty text.
QString LerConfigUsuario(fb::Attachment& fatura, int usuario, const IniFile& userIni, const QString& nome,
                         const QString& secao, const QString& sistema = QStringLiteral("contabil"));

}  // namespace data
