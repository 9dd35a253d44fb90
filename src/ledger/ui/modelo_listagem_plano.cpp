/*
 * Two grid models built on ModeloDados. ModeloListagemPlano computes the OK column from CONTAS and
 * TEMLANC and allows edits only in kEditaveis columns. It sends each changed value to its grava_
 * callback and then reloads. ModeloValores shows its listed columns as right-aligned money, parses
 * typed money and writes through gravaValor.
 */
#include "ledger/ui/modelo_listagem_plano.h"

#include "ledger/regras_conta.h"

namespace ledger {

namespace {
const QStringList kEditaveis{QStringLiteral("CONTAS"), QStringLiteral("NOME"), QStringLiteral("CODIGO"),
                             QStringLiteral("CODIGOECF"), QStringLiteral("TIPOCONTA"), QStringLiteral("DATAFINAL"),
                             QStringLiteral("TIPO")};
}

ModeloListagemPlano::ModeloListagemPlano(fb::Attachment& banco, Gravador grava, QObject* parent)
    : ModeloDados(banco, QStringLiteral("PLANOCONTAS"), QStringLiteral("CODIGOCONTABIL"), parent), grava_(std::move(grava)) {}

QVariant ModeloListagemPlano::data(const QModelIndex& indice, int papel) const {
    if (indice.isValid() && colunas().value(indice.column()).campo == u"OK" &&
        (papel == Qt::DisplayRole || papel == Qt::EditRole)) {
        const data::Registro& l = linha(indice.row());
        return ledger::marcadorLancamentos(l.texto(QStringLiteral("CONTAS")), l.inteiro(QStringLiteral("TEMLANC")).value_or(0) != 0);
    }
    return ModeloDados::data(indice, papel);
}

Qt::ItemFlags ModeloListagemPlano::flags(const QModelIndex& indice) const {
    Qt::ItemFlags f = ModeloDados::flags(indice);
    if (indice.isValid() && kEditaveis.contains(colunas().value(indice.column()).campo)) f |= Qt::ItemIsEditable;
    return f;
}

bool ModeloListagemPlano::setData(const QModelIndex& indice, const QVariant& valor, int papel) {
    if (papel != Qt::EditRole || !indice.isValid()) return false;
    const QString campo = colunas().value(indice.column()).campo;
    if (!kEditaveis.contains(campo)) return false;
    // An unchanged value returns false, so it causes neither a write nor a reload.
    if (ModeloDados::data(indice, Qt::EditRole) == valor) return false;
    const int codigo = int(linha(indice.row()).inteiro(QStringLiteral("CODIGOCONTABIL")).value_or(0));
    grava_(codigo, campo, valor);
    // The reload follows every call to the writer, whether the write succeeded or was refused. The
    // grid then always shows what the database holds.
    recarrega();
    return true;
}

}  // namespace ledger

#include "data/money/money.h"
#include "data/regra_violada.h"

namespace ledger {

ModeloValores::ModeloValores(fb::Attachment& banco, QString tabela, QString chave, QStringList valores, bool editavel,
                             QObject* parent)
    : ModeloDados(banco, std::move(tabela), std::move(chave), parent), valores_(std::move(valores)), editavel_(editavel) {}

QVariant ModeloValores::data(const QModelIndex& indice, int papel) const {
    const QVariant v = ModeloDados::data(indice, papel);
    if (!indice.isValid() || !valores_.contains(colunas().value(indice.column()).campo)) return v;
    if (papel == Qt::TextAlignmentRole) return int(Qt::AlignRight | Qt::AlignVCenter);
    if (papel != Qt::DisplayRole && papel != Qt::EditRole) return v;
    // An empty money cell gives the editor an empty string rather than a null value.
    if (v.isNull()) return papel == Qt::EditRole ? QVariant(QString()) : v;
    // A value that Money cannot represent is shown as it came from the database.
    if (const auto m = money::Money::tryFromDouble(v.toDouble())) return m->format();
    return v;
}

Qt::ItemFlags ModeloValores::flags(const QModelIndex& indice) const {
    Qt::ItemFlags f = ModeloDados::flags(indice);
    if (editavel_ && indice.isValid()) f |= Qt::ItemIsEditable;
    return f;
}

bool ModeloValores::setData(const QModelIndex& indice, const QVariant& valor, int papel) {
    if (!editavel_ || papel != Qt::EditRole || !indice.isValid()) return false;
    const QString campo = colunas().value(indice.column()).campo;
    QVariant gravar = valor;
    if (valores_.contains(campo)) {
        const QString texto = valor.toString().trimmed();
        money::Money::ParseError erro{};
        // Cleared text stores NULL. Text that cannot be parsed is reported as a RegraViolada
        // naming the parse error, and nothing is written.
        if (texto.isEmpty()) {
            gravar = QVariant();
        } else if (const auto m = money::Money::parse(texto, &erro)) {
            gravar = m->toDouble();
        } else {
            if (trataErro)
                trataErro(data::RegraViolada(QStringLiteral("'%1' não é um valor válido: %2").arg(texto, money::Money::describe(erro))));
            return false;
        }
    }
    try {
        gravaValor(indice.row(), campo, gravar);
    } catch (const std::exception& e) {
        if (trataErro) trataErro(e);
        return false;
    }
    return true;
}

}  // namespace ledger
