#pragma once

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

#include "login/login_service.h"
#include "data/ini_file.h"
#include "data/messages/message_service.h"
#include "data/session/dados.h"
#include "support/qt_print.h"
#include "support/temp_database.h"
#include "support/scripted_message_service.h"

// A user row for the fixtures.
struct NovoUsuario {
    int codigo = 0;
    QString nome;
    QString senha;                 // stored as its hash
    QString senhaLegada;           // stored in plain SENHA (no hash)
    QString ativo;
    std::optional<int> matricula;
    QDate expira = QDate(2030, 1, 1);
    std::optional<QTime> horaInicio = QTime(0, 0);
    std::optional<QTime> horaFim = QTime(23, 59);
    QString usuarioAD;
};

// A main database with users, a session over it, scripted messages and fixed clocks
// (server 15/06/2026 10:00, workstation 10:00) unless a test changes them.
class BaseLogin : public ::testing::Test {
protected:
    BaseLogin();
    void criaUsuario(const NovoUsuario& u);
    void criaSessao(data::IniFile config = {}, data::IniFile userIni = {});
    login::LoginService::Opcoes opcoes(bool reautenticacao = false) const;
    std::unique_ptr<login::LoginService> servico(bool reautenticacao = false);
    QStringList textos() const;
    QString ultimoTexto() const;
    // One value of a query with a bound user code.
    QVariant valor(const QString& sql, int codigo = 0);
    int contaLinhas(const QString& tabela);

    testing_support::TempDatabase db{QStringLiteral("fatura")};
    std::unique_ptr<data::Dados> dados;
    testing_support::ScriptedMessageService mensagens;
    QDateTime horaServidor{QDate(2026, 6, 15), QTime(10, 0)};
    QTime horaLocal{10, 0};
    std::function<bool(const QString&, const QString&, const QString&)> diretorio;
};
