// Throughput of the field encoder over records shaped like the REM layouts: a tax number,
// a free text, a folded name, a date and an amount per row.

#include "core/FieldEncoder.h"

#include <benchmark/benchmark.h>

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

namespace {

using korva::FieldCode;

struct Row {
    QString taxNumber;
    QString description;
    QString name;
    QString date;
    QString amount;
};

std::vector<Row> sampleRows()
{
    const std::array<const char*, 4> taxNumbers = {"12.345.678/0001-90", "123.456.789-01", "04312372000130", ""};
    const std::array<const char*, 4> descriptions = {
        "Aquisição de material de expediente para a Secretaria de Educação",
        "Pagamento de diárias",
        "Serviços de manutenção preventiva e corretiva de veículos da frota oficial do município de Manaus",
        "",
    };
    const std::array<const char*, 4> names = {
        "Distribuidora São João & Filhos Ltda",
        "José Conceição",
        "Construções e Edificações Amazônia Comércio e Serviços Ltda - ME",
        "ÓTICA ÚNICA",
    };
    const std::array<const char*, 4> dates = {"31/01/2015", "1/2/2015", "", "15/12/2014"};
    const std::array<const char*, 4> amounts = {"1234,56", "-98,7", "0", "123456789,99"};
    std::vector<Row> rows;
    for (int i = 0; i < 64; ++i) {
        rows.push_back({taxNumbers[i % 4], descriptions[(i / 4) % 4], names[(i / 2) % 4], dates[(i / 3) % 4],
                        amounts[(i / 5) % 4]});
    }
    return rows;
}

void encodeRecords(benchmark::State& state)
{
    const std::vector<Row> rows = sampleRows();
    QString record;
    record.reserve(256);
    std::int64_t fields = 0;
    for (auto _ : state) {
        for (const Row& row : rows) {
            record.resize(0);
            korva::appendField(record, FieldCode::N, row.taxNumber, 14);
            korva::appendField(record, FieldCode::S, row.description, 100);
            korva::appendField(record, FieldCode::C, row.name, 50);
            korva::appendField(record, FieldCode::D, row.date, 8);
            korva::appendField(record, FieldCode::V, row.amount, 16);
            benchmark::DoNotOptimize(record.constData());
            benchmark::ClobberMemory();
        }
        fields += std::int64_t(rows.size()) * 5;
    }
    state.SetItemsProcessed(fields);
}
BENCHMARK(encodeRecords);

// One code at a time, to see which one a regression comes from.
void encodeOneCode(benchmark::State& state)
{
    const std::vector<Row> rows = sampleRows();
    const auto code = FieldCode(state.range(0));
    QString record;
    record.reserve(256);
    for (auto _ : state) {
        for (const Row& row : rows) {
            record.resize(0);
            switch (code) {
            case FieldCode::N: korva::appendField(record, code, row.taxNumber, 14); break;
            case FieldCode::S: korva::appendField(record, code, row.description, 100); break;
            case FieldCode::C: korva::appendField(record, code, row.name, 50); break;
            case FieldCode::D: korva::appendField(record, code, row.date, 8); break;
            default: korva::appendField(record, code, row.amount, 16); break;
            }
            benchmark::DoNotOptimize(record.constData());
            benchmark::ClobberMemory();
        }
    }
    state.SetItemsProcessed(std::int64_t(state.iterations()) * std::int64_t(rows.size()));
}
BENCHMARK(encodeOneCode)
    ->ArgName("code")
    ->Arg(int(FieldCode::N))
    ->Arg(int(FieldCode::S))
    ->Arg(int(FieldCode::C))
    ->Arg(int(FieldCode::D))
    ->Arg(int(FieldCode::V));

}  // namespace

BENCHMARK_MAIN();
