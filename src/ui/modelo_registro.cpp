/*
 * Keeps the one row a record window shows in atual_ and moves it through the table by key. Each
 * navigation or write ends by re-reading the row from the database, so atual_ matches what is
 * stored, or is empty. Inserts and changes stamp the audit columns named in the definition before
 * the commit-and-return helpers write them. A delete then picks a neighbouring row through the
 * same Navegar call that navega uses.
 */
#include "ui/modelo_registro.h"

#include "data/session/dados.h"
#include "data/session/gravacao.h"

namespace ui {

namespace {

QString textoData(const QVariant& v) {
    if (v.isNull()) return {};
    const QDateTime dt = v.toDateTime();
    // A value that does not convert to a valid date and time, such as plain text, is shown as its
    // own text.
    return dt.isValid() ? dt.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")) : v.toString();
}

// The audit stamp of a written row (tables whose triggers stamp it leave the names empty).
void carimba(data::Registro& linha, const QString& colunaUsuario, const QString& colunaData, int usuario) {
    if (!colunaUsuario.isEmpty()) linha.define(colunaUsuario, usuario);
    if (!colunaData.isEmpty()) linha.define(colunaData, QDateTime::currentDateTime());
}

}  // namespace

ModeloRegistro::ModeloRegistro(DefinicaoRegistro definicao, fb::Attachment& banco, const data::Dados& dados)
    : definicao_(std::move(definicao)), banco_(banco), dados_(dados) {}

void ModeloRegistro::mostra(std::optional<qint64> chave) {
    // Passing no key clears the row, which is how the window shows an empty table.
    atual_ = chave ? data::LeRegistro(banco_, definicao_.tabela, definicao_.chave, *chave) : data::Registro();
}

void ModeloRegistro::abre() { navega(data::Direcao::Ultimo); }

QString ModeloRegistro::navega(data::Direcao direcao) {
    const auto r = data::Navegar(banco_, definicao_.tabela, definicao_.chave, definicao_.gerador,
                                  chaveAtual().value_or(0), direcao);
    mostra(r.chave);
    return r.aviso;
}

bool ModeloRegistro::vaiPara(qint64 chave) {
    data::Registro r = data::LeRegistro(banco_, definicao_.tabela, definicao_.chave, chave);
    if (r.vazio()) return false;
    atual_ = std::move(r);
    return true;
}

void ModeloRegistro::recarrega() { mostra(chaveAtual()); }

qint64 ModeloRegistro::chaveProvisoria() const { return dados_.ProximoCodigo(definicao_.gerador, &banco_); }

void ModeloRegistro::inclui(const data::Registro& campos) {
    data::Registro linha = campos;
    // A null key leaves the value to the server; the stored row, key included, comes back through
    // IncluiERetorna.
    linha.define(definicao_.chave, QVariant());
    carimba(linha, definicao_.usuarioInclusao, definicao_.dataInclusao, dados_.usuarioEmUso());
    atual_ = data::IncluiERetorna(banco_, definicao_.tabela, definicao_.chave, linha);
}

void ModeloRegistro::altera(const data::Registro& campos) {
    data::Registro linha = campos;
    // The key is taken from the row on screen, not from the edited columns, so the update targets
    // that row.
    linha.define(definicao_.chave, atual_.valor(definicao_.chave));
    carimba(linha, definicao_.usuarioAlteracao, definicao_.dataAlteracao, dados_.usuarioEmUso());
    data::Registro gravado = data::AlteraERetorna(banco_, definicao_.tabela, definicao_.chave, linha);
    // Another workstation deleted the row meanwhile: nothing was written, and saying so keeps
    // the typed values on screen instead of an empty window.
    if (gravado.vazio()) throw RegistroNaoEncontrado();
    atual_ = std::move(gravado);
}

RegistroNaoEncontrado::RegistroNaoEncontrado() : std::runtime_error("Registro não encontrado") {}

bool ModeloRegistro::exclui() {
    return exclui([this](qint64 chave) { return data::ExcluiEConfirma(banco_, definicao_.tabela, definicao_.chave, chave); });
}

bool ModeloRegistro::exclui(const std::function<bool(qint64 chave)>& apaga) {
    const auto chave = chaveAtual();
    if (!chave) return false;
    // The neighbour is looked up from the deleted key whether or not apaga reports a deletion. A
    // non-empty warning means no row lies in that direction.
    const bool excluido = apaga(*chave);
    // The neighbour shown next: the previous row, else the next, else nothing.
    auto r = data::Navegar(banco_, definicao_.tabela, definicao_.chave, definicao_.gerador, *chave,
                            data::Direcao::Anterior);
    if (!r.aviso.isEmpty())
        r = data::Navegar(banco_, definicao_.tabela, definicao_.chave, definicao_.gerador, *chave,
                           data::Direcao::Proximo);
    mostra(r.aviso.isEmpty() ? r.chave : std::nullopt);
    return excluido;
}

data::DadosAuditoria ModeloRegistro::auditoria() const {
    data::DadosAuditoria a;
    a.criador = atual_.texto(definicao_.usuarioInclusao);
    a.editor = atual_.texto(definicao_.usuarioAlteracao);
    a.dataInclusao = textoData(atual_.valor(definicao_.dataInclusao));
    a.dataEdicao = textoData(atual_.valor(definicao_.dataAlteracao));
    return a;
}

}  // namespace ui
