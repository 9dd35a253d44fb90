#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>
#include <stdexcept>
#include <vector>

namespace fb { class Attachment; }

namespace documents {

// One row of IMAGENS without its bytes (read on demand: documents run to megabytes).
struct Documento {
    int numero = 0;  // 0: not stored yet
    QString tipo, nome, codigo, extensao, descricao, arquivo;
    QDate data, vencimento;
    std::optional<int> user1, user2;
    QDateTime data1, data2;
    qint64 tamanho = 0;  // bytes of IMAGEM
};

// Which documents a panel lists: those of a record's owner keys, or those of the general
// archive by category and code.
struct ConsultaDocumentos {
    QStringList chaves;  // the record's keys; the first is given to a new document
    bool arquivoGeral = false;
    QString categoria, codigo;  // the archive's ARQUIVO and TIPO ("%" in the code: a pattern)

    static ConsultaDocumentos deChaves(const QStringList& chaves) {
        ConsultaDocumentos c;
        c.chaves = chaves;
        return c;
    }
    static ConsultaDocumentos doArquivo(const QString& categoria, const QString& codigo) {
        ConsultaDocumentos c;
        c.arquivoGeral = true;
        c.categoria = categoria;
        c.codigo = codigo;
        return c;
    }
};

// The document store over the images database. Every change is committed at once, as the
// panel's rows are; values are always bound (owner keys come from other modules' data).
class BancoDocumentos {
public:
    BancoDocumentos(fb::Attachment& imagens, int usuario);

    // The documents of the query: by number for a record's keys, by CODIGO for the archive.
    std::vector<Documento> lista(const ConsultaDocumentos& consulta) const;
    std::optional<Documento> le(int numero) const;
    QByteArray conteudo(int numero) const;
    int quantos(const ConsultaDocumentos& consulta) const;
    // The archive's categories (distinct ARQUIVO), in order.
    QStringList categorias() const;

    // Stores a new document (NOME upper case, CODIGO trimmed, USER1/DATA1 stamped, DATA today
    // when not given) and returns its number. A refused name throws RegraDocumento.
    int inclui(Documento d, const QByteArray& conteudo);
    // Changes name, code, dates, description and category (USER2/DATA2 stamped).
    void altera(const Documento& d);
    void defineConteudo(int numero, const QByteArray& conteudo, const QString& extensao);
    // "&Limpar Conteudo do Objeto/Imagem": IMAGEM and EXTENSAO emptied.
    void limpaConteudo(int numero);
    void exclui(int numero);

    fb::Attachment& conexao() const { return imagens_; }

private:
    fb::Attachment& imagens_;
    int usuario_;
};

// A rule of the bank refused the change; what() is the message to show.
class RegraDocumento : public std::runtime_error {
public:
    explicit RegraDocumento(const QString& mensagem) : std::runtime_error(mensagem.toStdString()), mensagem_(mensagem) {}
    const QString& mensagem() const { return mensagem_; }

private:
    QString mensagem_;
};

}  // namespace documents
