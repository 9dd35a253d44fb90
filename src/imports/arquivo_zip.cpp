/*
 * Reads a zip package held wholly in memory. The constructor loads the file under a size cap and
 * parses the central directory into member records. le later finds a member by name and returns
 * its bytes, copying stored members and inflating deflated ones with zlib. Multi-byte fields are
 * read little-endian through bounds-checked helpers that return zero past the end, so truncated
 * data fails the signature checks instead of reading outside the buffer.
 */
#include "imports/arquivo_zip.h"

#include <QFile>
#include <zlib.h>

#include "imports/planilha.h"

namespace imports {

namespace {

// Record signatures defined by the zip format for the end of the central directory, a directory
// entry and a local header.
constexpr quint32 kFimDoDiretorio = 0x06054b50;
constexpr quint32 kMembroDoDiretorio = 0x02014b50;
constexpr quint32 kCabecalhoLocal = 0x04034b50;

quint16 u16(const QByteArray& d, qint64 p) {
    // Out of range gives 0. Example: bytes 0x34 0x12 at p give 0x1234.
    if (p < 0 || p + 2 > d.size()) return 0;
    return static_cast<quint16>(static_cast<unsigned char>(d[p]) | static_cast<unsigned char>(d[p + 1]) << 8);
}

quint32 u32(const QByteArray& d, qint64 p) { return u16(d, p) | static_cast<quint32>(u16(d, p + 2)) << 16; }

quint64 u64(const QByteArray& d, qint64 p) { return u32(d, p) | static_cast<quint64>(u32(d, p + 4)) << 32; }

}  // namespace

ArquivoZip::ArquivoZip(const QString& caminho) : caminho_(caminho) {
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        throw ArquivoInvalido(QStringLiteral("Não foi possível abrir a planilha %1").arg(caminho));
    // Checked before readAll, so an oversized file is never loaded.
    if (static_cast<quint64>(f.size()) > kLimiteDoPacote)
        throw ArquivoInvalido(QStringLiteral("A planilha %1 é grande demais para importar (mais de %2 MB)")
                                  .arg(caminho)
                                  .arg(kLimiteDoPacote / (1024 * 1024)));
    dados_ = f.readAll();
    leDiretorio();
}

void ArquivoZip::leDiretorio() {
    const auto invalido = [&] {
        return ArquivoInvalido(QStringLiteral("O arquivo %1 não é uma planilha .xlsx válida").arg(caminho_));
    };
    qint64 fim = -1;
    // The end record is at least 22 bytes and may be followed by a comment of up to 65535 bytes,
    // so the backward search covers only that window and stops at the match nearest the end.
    for (qint64 p = dados_.size() - 22; p >= 0 && p >= dados_.size() - 22 - 65535; --p)
        if (u32(dados_, p) == kFimDoDiretorio) {
            fim = p;
            break;
        }
    if (fim < 0) throw invalido();
    // Offset 10 of the end record holds the total entry count and offset 16 the directory's start.
    // Each entry has a 46-byte fixed part followed by the name, extra field and comment.
    const quint16 total = u16(dados_, fim + 10);
    qint64 p = u32(dados_, fim + 16);
    for (quint16 i = 0; i < total; ++i) {
        // A wrong signature, including the zero read past the buffer, means a damaged directory.
        if (u32(dados_, p) != kMembroDoDiretorio) throw invalido();
        Membro m;
        m.metodo = u16(dados_, p + 10);
        m.comprimido = u32(dados_, p + 20);
        m.tamanho = u32(dados_, p + 24);
        const quint16 nome = u16(dados_, p + 28), extra = u16(dados_, p + 30), comentario = u16(dados_, p + 32);
        m.posicao = u32(dados_, p + 42);
        m.nome = QString::fromUtf8(dados_.mid(p + 46, nome));
        // Sizes and offset that do not fit 32 bits are in the zip64 extra field, in this order.
        for (qint64 e = p + 46 + nome; e + 4 <= p + 46 + nome + extra;) {
            const quint16 id = u16(dados_, e), len = u16(dados_, e + 2);
            if (id == 0x0001) {
                qint64 q = e + 4;
                // Each zip64 value is present only when its 32-bit field is saturated, so q
                // advances only past the values actually read.
                if (m.tamanho == 0xFFFFFFFFu) { m.tamanho = u64(dados_, q); q += 8; }
                if (m.comprimido == 0xFFFFFFFFu) { m.comprimido = u64(dados_, q); q += 8; }
                if (m.posicao == 0xFFFFFFFFu) m.posicao = u64(dados_, q);
            }
            e += 4 + len;
        }
        membros_.push_back(std::move(m));
        p += 46 + nome + extra + comentario;
    }
}

int ArquivoZip::indice(const QString& nome) const {
    for (size_t i = 0; i < membros_.size(); ++i)
        if (membros_[i].nome.compare(nome, Qt::CaseInsensitive) == 0) return static_cast<int>(i);
    return -1;
}

QByteArray ArquivoZip::le(const QString& nome) const {
    const int i = indice(nome);
    if (i < 0) throw ArquivoInvalido(QStringLiteral("A planilha não contém %1").arg(nome));
    const Membro& m = membros_[static_cast<size_t>(i)];
    const auto danificado = [&] { return ArquivoInvalido(QStringLiteral("A planilha está danificada (%1)").arg(nome)); };
    // Sizes and offsets come from the file: compared as the unsigned numbers they are, never
    // after a conversion that could make a huge one negative and let it pass.
    const auto tamanhoDoArquivo = static_cast<quint64>(dados_.size());
    // For stored members the compressed size is what gets copied, so it is capped too. For
    // deflated members the declared size bounds the output buffer.
    if (m.tamanho > kLimiteDeMembro || (m.metodo == 0 && m.comprimido > kLimiteDeMembro))
        throw ArquivoInvalido(QStringLiteral("A planilha tem uma parte grande demais para importar: %1 "
                                             "(mais de %2 MB descompactada)")
                                  .arg(nome)
                                  .arg(kLimiteDeMembro / (1024 * 1024)));
    if (m.posicao >= tamanhoDoArquivo || u32(dados_, static_cast<qint64>(m.posicao)) != kCabecalhoLocal)
        throw danificado();
    const auto local = static_cast<qint64>(m.posicao);
    // Data starts after the 30-byte local header plus that header's own name and extra lengths,
    // which may differ from the directory's.
    const quint64 inicio = m.posicao + 30 + u16(dados_, local + 26) + u16(dados_, local + 28);
    // Written as a subtraction so a huge compressed size cannot wrap the sum. It also keeps the
    // size below the package cap, so the uInt cast below cannot truncate.
    if (inicio > tamanhoDoArquivo || m.comprimido > tamanhoDoArquivo - inicio) throw danificado();
    if (m.metodo == 0) {
        if (m.comprimido != m.tamanho) throw danificado();
        return dados_.mid(static_cast<qsizetype>(inicio), static_cast<qsizetype>(m.comprimido));
    }
    if (m.metodo != 8) throw danificado();

    // The output buffer holds the declared size, which is within the cap: inflation stops there,
    // whatever the compressed data would expand to.
    QByteArray saida(static_cast<qsizetype>(m.tamanho), Qt::Uninitialized);
    z_stream z{};
    // Negative window bits select raw deflate, because zip members carry no zlib header.
    if (inflateInit2(&z, -MAX_WBITS) != Z_OK) throw danificado();
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(dados_.constData() + static_cast<qsizetype>(inicio)));
    z.avail_in = static_cast<uInt>(m.comprimido);
    z.next_out = reinterpret_cast<Bytef*>(saida.data());
    z.avail_out = static_cast<uInt>(saida.size());
    const int rc = inflate(&z, Z_FINISH);
    const uLong escritos = z.total_out;
    inflateEnd(&z);
    // A single Z_FINISH call must both reach the stream end and fill exactly the declared size.
    // inflateEnd runs before the check, so the stream is released on the throw too.
    if (rc != Z_STREAM_END || escritos != m.tamanho) throw danificado();
    return saida;
}

}  // namespace imports
