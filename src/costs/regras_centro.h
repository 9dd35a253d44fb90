#pragma once

#include <QDate>
#include <QString>
#include <optional>

#include "costs/centro_custo.h"

// Rules of cost centres that need no database.
namespace costs {

inline const QString kNaoCadastrado = QStringLiteral("Centro de Custo não Cadastrado");
QString jaCadastrado(int numero, const QString& nome);

// Checks and normalises a centre before it is written (number above zero when given, name
// within 40 characters, RESULTADO S/N, class A/P/X, CONTAS within 8). Throws RegraViolada.
void normalizaParaGravar(CentroCusto& centro);

// A posting dated `data` may carry the centre only from its DATAMIN on. The message of a line
// being given the centre, and of a line carrying it being changed or deleted.
std::optional<QString> recusaPorDataMinimaUso(const QString& nome, const QDate& dataMin, const QDate& data);
std::optional<QString> recusaPorDataMinimaAlteracao(const QString& nome, const QDate& dataMin, const QDate& data);

// The field "C. de Custo RH" is hidden when the payroll system is RHSoft (any case).
bool campoRhVisivel(const QString& sistemaFolha);

// The centre that takes postings without a mapped finance department: 999, or 1 for the
// companies that keep their postings there.
inline constexpr int kCentroPadraoFinanceiro = 999;

}  // namespace costs
