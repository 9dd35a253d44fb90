#pragma once

#include <QDate>
#include <memory>
#include <optional>
#include <unordered_map>

#include "ledger/lancamento.h"
#include "ledger/regras_lancamento.h"

namespace fb { class Attachment; class Transaction; class Statement; }

namespace ledger {

// Accounts and cost centres as the posting rules need them, read once per key inside one
// transaction (a sheet of thousands of lines names the same few accounts again and again).
class CadastroContabil {
public:
    CadastroContabil(fb::Attachment& contabil, fb::Transaction& tx);
    ~CadastroContabil();
    CadastroContabil(const CadastroContabil&) = delete;
    CadastroContabil& operator=(const CadastroContabil&) = delete;

    const std::optional<ContaCadastrada>& conta(int codigoContabil);
    const std::optional<CentroCadastrado>& centro(int centroCusto);

    // A line against the rules every posting obeys plus those `v` asks for.
    void verificaLinha(const LinhaLancamento& linha, const QDate& data, const Verificacoes& v);

private:
    fb::Attachment& att_;
    fb::Transaction& tx_;
    std::unique_ptr<fb::Statement> leConta_;
    std::unique_ptr<fb::Statement> leCentro_;
    std::unordered_map<int, std::optional<ContaCadastrada>> contas_;
    std::unordered_map<int, std::optional<CentroCadastrado>> centros_;
};

// The company's lock date (EMPRESAS.TRAVACONTABIL on the main database), when set.
std::optional<QDate> leTravaContabil(fb::Attachment& fatura, int empresa);

}  // namespace ledger
