#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <utility>
#include <vector>

namespace fb { class Attachment; }

namespace admin {

// One sign-on of the suite's modules (LOGUSUARIO), as "Lista de Log de Usuário" prints it.
struct EntradaLog {
    int usuario = 0;
    QString nome;
    QString sistema;
    QDateTime entrada;
    QDateTime saida;
    QString ip;
    QString versao;
};

// The sign-ons of one user from `de` to `ate`, by moment. The last minute of `ate` is taken
// whole ("23:59" keeps a sign-on at 23:59:40). An empty `sistema` or "Todos" takes every module;
// otherwise the module is compared without regard to case.
// The statement behind both (columns USUARIO, A_NOME, SISTEMA, DATA, ENTRADA, SAIDA, IP, VERSAO)
// and its bound values.
QString sqlLogDoUsuario(const QString& sistema);
std::vector<std::pair<QString, QVariant>> parametrosLogDoUsuario(int usuario, const QDateTime& de, const QDateTime& ate,
                                                                 const QString& sistema);

std::vector<EntradaLog> logDoUsuario(fb::Attachment& fatura, int usuario, const QDateTime& de, const QDateTime& ate,
                                     const QString& sistema = {});

}  // namespace admin
