#pragma once

#include <QString>

namespace fb { class Attachment; }

namespace reports {

// The accounting module's parameters the books read (EMPRESACONFIG, system CONTABIL).
struct ParametrosLivros {
    QString mascaraContabil;     // mascaracontabil (empty: the default mask)
    bool naoMudaCorNegativo = false;  // NaoMudaCorNegativo = "S": negative balances stay black
    // The result account of the simulated closing line.
    QString codigoResultado;     // CodigoResutado
    QString contabilResultado;   // ContabilResultado
    QString nomeResultado;       // NomeResultado
    // Signature block.
    QString nomeContador, crcContador, cpfContador, documentoContador;
    QString nomeDiretor, descricaoDiretor, cpfDiretor, documentoDiretor;
    QString nomeTesoureiro, descricaoTesoureiro, documentoTesoureiro;

    QString mascara() const;
};

ParametrosLivros lerParametrosLivros(fb::Attachment& fatura);

}  // namespace reports
