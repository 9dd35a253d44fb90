/*
 * Builds the filter window for a bound book's opening or closing term and turns its inputs into a
 * printable term. The constructor lays out the inputs in the base window's form area. Each time
 * the window shows, the accountant fields are refilled from the CONTABIL system parameters.
 * confereFiltro runs the base checks and validaTermo on the term read from the inputs, and keeps
 * the accepted term in pedido_. montaRelatorio prints only that kept term, so it must run after a
 * successful confereFiltro. Otherwise it returns no report.
 */
#include "admin/quadro_da_empresa.h"
#include "reports/ui/filtro_termo.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>

#include "data/session/parametros.h"
#include "data/ini_file.h"
#include "data/session/dados.h"
#include "reports/ui/filtro_livros.h"

namespace reports {

namespace {

// The new edit is owned by `pai` through Qt's parent, so callers never delete it. The input mask
// is set only when one is given, because an empty mask would clear it. The text is set after the
// mask, so the default is read through the mask.
QLineEdit* campo(QWidget* pai, const QString& nome, const QString& mascara = {}, const QString& texto = {}) {
    auto* e = new QLineEdit(pai);
    e->setObjectName(nome);
    if (!mascara.isEmpty()) e->setInputMask(mascara);
    e->setText(texto);
    return e;
}

// QString::toInt gives 0 for empty or non-numeric text, so a blank field reads as 0. For example,
// "00012" reads as 12.
int numero(const QLineEdit* e) { return e->text().trimmed().toInt(); }

}  // namespace

// The base window starts with the opening-term caption and with date inputs turned off. The term
// type is read back from the caption in dados(), so whoever opens the window may retitle it to
// pick the closing term.
TFiltroTermo::TFiltroTermo(ui::ContextoJanela contexto, QWidget* parent)
    : JanelaFiltro(tituloTermo(TipoTermo::Abertura), std::move(contexto), {.datas = false},
                   parent) {
    setObjectName(QStringLiteral("TFiltroTermo"));
    QFormLayout* area = areaFiltros();
    tipoLivro_ = new QComboBox(this);
    tipoLivro_->setObjectName(QStringLiteral("TipoLivro"));
    tipoLivro_->addItems({QStringLiteral("Diário"), QStringLiteral("Razão")});
    // insertRow at 0 and 1 puts book type and book number above whatever rows the base window
    // already placed; the later fields use addRow and go below them.
    area->insertRow(0, QStringLiteral(" Tipo de Livro "), tipoLivro_);
    // The mask "999" admits up to three digits; the default "001" reads as book 1 through
    // numero().
    livro_ = campo(this, QStringLiteral("NumeroDiario"), QStringLiteral("999"), QStringLiteral("001"));
    area->insertRow(1, QStringLiteral("Número Diário"), livro_);
    // Its own start page: the term's page label is not the book's first page (the closing
    // term carries the last one).
    paginaInicial_ = campo(this, QStringLiteral("PaginaInicial"), QStringLiteral("99999"), QStringLiteral("00001"));
    area->addRow(QStringLiteral("Página Inicial"), paginaInicial_);
    paginaFinal_ = campo(this, QStringLiteral("PaginaFinal"), QStringLiteral("99999"), QStringLiteral("00001"));
    area->addRow(QStringLiteral("Página Final"), paginaFinal_);
    contador_ = campo(this, QStringLiteral("Contabilista"));
    area->addRow(QStringLiteral("Contabilista"), contador_);
    crc_ = campo(this, QStringLiteral("CRC"));
    area->addRow(QStringLiteral("CRC"), crc_);
    // The dots and the hyphen stay in the text: the term prints the CPF as typed.
    cpf_ = campo(this, QStringLiteral("CPF"), QStringLiteral("999.999.999-99;_"));
    area->addRow(QStringLiteral("C.P.F."), cpf_);
    data_ = campo(this, QStringLiteral("Data"));
    data_->setPlaceholderText(QStringLiteral("ex.: 31 de dezembro de 2024"));
    area->addRow(QStringLiteral("Data"), data_);
}

void TFiltroTermo::showEvent(QShowEvent* evento) {
    // The refill runs before the base showEvent so the values are in place when the window
    // appears. Anything typed into these three fields earlier is overwritten on every show.
    preencheContador();
    JanelaFiltro::showEvent(evento);
}

void TFiltroTermo::preencheContador() {
    fb::Attachment& fatura = contexto().dados.fatura();
    // Every value is trimmed, so a parameter stored with padding prints without it.
    auto parametro = [&fatura](const char* nome) {
        return data::LerParametroSistema(fatura, QStringLiteral("CONTABIL"), QString::fromLatin1(nome)).trimmed();
    };
    contador_->setText(parametro("nomecontador"));
    crc_->setText(parametro("crccontador"));
    cpf_->setText(parametro("cpfcontador"));
}

DadosTermo TFiltroTermo::dados() const {
    DadosTermo d;
    // tipoTermoDaLegenda maps the current caption to the term type. Changing the caption text
    // therefore changes which term is built.
    d.tipo = tipoTermoDaLegenda(windowTitle());
    d.livro = numero(livro_);
    d.primeiraPagina = numero(paginaInicial_);
    d.ultimaPagina = numero(paginaFinal_);
    d.data = data_->text().trimmed();
    d.contador = contador_->text().trimmed();
    d.crc = crc_->text().trimmed();
    // An untouched CPF mask reads as its separators alone.
    d.cpfContador = cpf_->hasAcceptableInput() ? cpf_->text() : QString();
    const data::IniFile& userIni = contexto().dados.userIni();
    // The representative's name and CPF are taken as stored in the user's ini file, section
    // "main", without trimming or checks.
    d.representante = userIni.value(QStringLiteral("main"), QStringLiteral("representante"));
    d.cpfRepresentante = userIni.value(QStringLiteral("main"), QStringLiteral("cpf"));
    return d;
}

QString TFiltroTermo::confereFiltro(const ui::ValoresFiltro& v) const {
    // The kept term is cleared first. When any check below fails, montaRelatorio then finds no
    // term and prints nothing stale from an earlier run.
    pedido_.reset();
    if (QString base = JanelaFiltro::confereFiltro(v); !base.isEmpty()) return base;
    DadosTermo d = dados();
    // validaTermo returns the first problem as a message, or an empty string. Only a term that
    // passes both checks is kept.
    if (QString erro = validaTermo(d); !erro.isEmpty()) return erro;
    pedido_ = d;
    return {};
}

std::optional<report_engine::Report> TFiltroTermo::montaRelatorio(const ui::ValoresFiltro&, const std::atomic_bool& cancelado) {
    // Both a missing validated term and a cancellation end the run with no report.
    if (!pedido_ || cancelado) return std::nullopt;
    const ui::ContextoJanela& ctx = contexto();
    // The company code comes from the session company's CODIGO column. When that value is missing,
    // company 1 is used.
    const int empresa = static_cast<int>(ctx.dados.empresa().inteiro(QStringLiteral("CODIGO")).value_or(1));
    return relatorioTermo(*pedido_, leEmpresaTermo(ctx.dados.fatura(), empresa), admin::quadroDaSessao(ctx.dados));
}

}  // namespace reports
