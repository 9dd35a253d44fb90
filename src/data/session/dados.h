#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariantMap>
#include <optional>
#include <vector>

#include "data/session/parametros.h"
#include "data/ini_file.h"
#include "data/session/cores_empresa.h"
#include "data/session/direito_acesso.h"
#include "data/session/programa_catalogo.h"
#include "data/session/registro.h"

namespace fb { class Attachment; }

namespace data {

// Asks the person at the workstation to prove who they are again (the login window does it);
// answers the code of the user it verified, or nullopt when it was cancelled.
class Reautenticador {
public:
    virtual ~Reautenticador() = default;
    virtual std::optional<int> reautentica() = 0;
};

struct ResultadoLoginDinamico {
    bool aprovado = false;
    int usuario = 0;  // the user whose identity stands behind the operation
};

// The shared data module (TDados) as a session object: the current user, the current company,
// the user's rights, the module parameters, the interface colours and the configuration files,
// over the open connections Fatura (users, rights, companies, parameters) and Contabil.
// Created once after the connections and alive for the whole run.
class Dados {
public:
    Dados(fb::Attachment& fatura, fb::Attachment& contabil, IniFile config = {}, IniFile userIni = {});

    // Creation: opens the company record (company 1) and reads the interface colours.
    void inicia();

    fb::Attachment& fatura() const { return fatura_; }
    fb::Attachment& contabil() const { return contabil_; }
    const IniFile& config() const { return config_; }
    const IniFile& userIni() const { return userIni_; }
    // The running module's key ("contabil").
    QString sistema() const { return QStringLiteral("contabil"); }

    // Company (Empresas).
    const Registro& empresa() const { return empresa_; }
    // Switches to company `empresa` (>= 1); when there is no such company, or the code is below
    // 1 and no company is loaded, company 1 is loaded.
    void MudaEmpresa(int empresa);
    const CoresInterface& cores() const { return cores_; }

    // Current user (Vendedor). The row never holds a password.
    void defineUsuario(int codigo);
    int usuarioEmUso() const { return usuario_; }
    bool administrador() const { return usuario_ == 1; }
    const Registro& vendedor() const { return vendedor_; }
    // Columns of USUARIOS and EMPRESAS that hold secrets and are never loaded into the session.
    static const QSet<QString>& colunasSecretas();

    // Rights of the current user (Acesso), loaded by defineUsuario.
    bool acessoAberto() const { return acessoAberto_; }
    const std::vector<DireitoAcesso>& acesso() const { return acesso_; }
    void recarregaAcesso();
    const DireitoAcesso* localizaAcesso(const QString& programa) const;
    // Adds a right found on the server after the session loaded its rows.
    void lembraAcesso(const DireitoAcesso& direito);

    // The module catalogue (Programa), read from the server.
    const std::vector<ProgramaCatalogo>& programas() const { return programas_; }
    void recarregaProgramas();

    // Provisional key of the next row of a generator on `bd` (Fatura when null), and the
    // server's clock.
    qint64 ProximoCodigo(const QString& gerador, fb::Attachment* bd = nullptr) const;
    QDateTime HoraServidor() const;

    // Module parameters (loaded by the main window at start).
    ParametrosModulo& parametros() { return parametros_; }
    QString LerParametro(const QString& nome) const { return parametros_.LerParametro(nome); }
    QString LerConfigUsuario(const QString& nome, const QString& secao) const;

    // Audit stamps of a new or changed row: USER1/DATA1 and USER2/DATA2.
    void carimbaInclusao(Registro& linha, const QDateTime& agora = QDateTime::currentDateTime()) const;
    void carimbaAlteracao(Registro& linha, const QDateTime& agora = QDateTime::currentDateTime()) const;
    // Defaults of a user row appended to Vendedor.
    Registro novoUsuario(const QDate& hoje = QDate::currentDate()) const;

    // Runs one fixed statement (values as bound parameters) on `bd` (Fatura when null) in
    // its own transaction and commits it. A failure of the statement or of the commit is
    // raised (fb::FbError), never swallowed. Returns the rows affected.
    quint64 ExecutaSQL(const QString& sql, const QVariantMap& valores = {}, fb::Attachment* bd = nullptr);

    // Re-authentication before a sensitive operation: approved at once when the company does
    // not ask for it (LOGINDINAMICO <> "S") or the user is the administrator; otherwise the
    // verified user of `reautenticador`. The session's user and company never change here.
    ResultadoLoginDinamico LoginDinamico(Reautenticador& reautenticador) const;

private:
    Registro leEmpresa(int codigo) const;

    fb::Attachment& fatura_;
    fb::Attachment& contabil_;
    IniFile config_;
    IniFile userIni_;
    Registro empresa_;
    CoresInterface cores_;
    Registro vendedor_;
    int usuario_ = 0;
    bool acessoAberto_ = false;
    std::vector<DireitoAcesso> acesso_;
    std::vector<ProgramaCatalogo> programas_;
    ParametrosModulo parametros_;
};

}  // namespace data
