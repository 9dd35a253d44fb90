#pragma once

#include <QString>

#include "report_engine/page_frame.h"
#include "report_engine/report.h"

namespace fb { class Attachment; }

namespace reports {

enum class TipoTermo { Abertura, Encerramento };

// The company registry data the terms print (EMPRESAS).
struct EmpresaTermo {
    QString razaoSocial, endereco, numero, cidade, uf, bairro, cep, cnpj, nire, orgao;
};
EmpresaTermo leEmpresaTermo(fb::Attachment& fatura, int empresa);

struct DadosTermo {
    TipoTermo tipo = TipoTermo::Abertura;
    int livro = 1;          // "Número Diário"
    int primeiraPagina = 1; // "Página Inicial"
    int ultimaPagina = 1;   // "Página Final"
    QString data;           // "Data" (free text, e.g. a written date)
    QString contador, crc, cpfContador;        // accountant (from nomecontador, crccontador, cpfcontador)
    QString representante, cpfRepresentante;   // user.ini [main] representante / cpf
};

// Refuses a page range that would state a zero or negative page count.
QString validaTermo(const DadosTermo& dados);

QString tituloTermo(TipoTermo tipo);  // "Termo de Abertura" / "Termo de Encerramento"
// The term a window caption asks for: the closing term for "Termo de Encerramento", the
// opening term otherwise.
TipoTermo tipoTermoDaLegenda(const QString& legenda);

// The term's paragraph: "Contém este livro diário (50) , páginas numeradas seguidamente ...".
QString textoTermo(TipoTermo tipo, int primeira, int ultima, int livro);

// "<CIDADE> - <UF>; <data>".
QString localEData(const QString& cidade, const QString& uf, const QString& data);

// The page label: 1 on the opening term, the last page on the closing term.
int paginaDoTermo(const DadosTermo& dados);

// The one-page term (form ListaPlanoContas) with the company's data and the signatures.
report_engine::Report relatorioTermo(const DadosTermo& dados, const EmpresaTermo& empresa, const report_engine::PageFrameInfo& quadro);

}  // namespace reports
