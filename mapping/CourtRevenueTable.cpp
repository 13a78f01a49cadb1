#include "mapping/CourtRevenueTable.h"

#include "core/TextHelpers.h"
#include "engine/DataPacket.h"

#include <algorithm>

namespace korva::mapping {

namespace {

std::size_t requiredField(const engine::DataPacket& packet, const QString& name, const QString& path)
{
    const auto index = packet.fieldIndex(name);
    if (!index)
        throw engine::DataPacketError(
            QStringLiteral("A tabela de receitas do TCE não tem o campo %1: %2").arg(name, path));
    return *index;
}

QString valueAt(const std::vector<std::optional<QString>>& row, std::optional<std::size_t> index)
{
    return index && row[*index] ? *row[*index] : QString();
}

}  // namespace

QString courtRevenueFileName()
{
    return QStringLiteral("AM_RECEITAS_2015.xml");
}

QString courtRevenueTablePath(const Installation& installation)
{
    return installation.CaminhoDB(QStringLiteral("TD")) + courtRevenueFileName();
}

std::vector<CourtRevenue> loadCourtRevenueTable(const QString& path)
{
    const engine::DataPacket packet = engine::readDataPacket(path);
    const std::size_t receita = requiredField(packet, QStringLiteral("RECEITA"), path);
    const std::size_t nome = requiredField(packet, QStringLiteral("NOME"), path);
    const auto nivel = packet.fieldIndex(u"NIVEL");
    const auto recSuperior = packet.fieldIndex(u"REC_SUPERIOR");

    std::vector<CourtRevenue> revenues;
    revenues.reserve(packet.rows.size());
    for (const auto& row : packet.rows)
        revenues.push_back({valueAt(row, receita), valueAt(row, nome), valueAt(row, nivel), valueAt(row, recSuperior)});
    sortCourtRevenues(revenues, CourtRevenueColumn::Receita);
    return revenues;
}

const QString& columnValue(const CourtRevenue& revenue, CourtRevenueColumn column)
{
    switch (column) {
    case CourtRevenueColumn::Receita:
        return revenue.RECEITA;
    case CourtRevenueColumn::Nome:
        return revenue.NOME;
    case CourtRevenueColumn::Nivel:
        return revenue.NIVEL;
    case CourtRevenueColumn::RecSuperior:
        break;
    }
    return revenue.REC_SUPERIOR;
}

void sortCourtRevenues(std::vector<CourtRevenue>& revenues, CourtRevenueColumn column)
{
    std::stable_sort(revenues.begin(), revenues.end(), [column](const CourtRevenue& a, const CourtRevenue& b) {
        return columnValue(a, column) < columnValue(b, column);
    });
}

bool likeMatches(const QString& text, const QString& pattern)
{
    const QStringList pieces = pattern.split(u'%');
    const QString& first = pieces.first();
    if (pieces.size() == 1)
        return text == first;
    const QString& last = pieces.last();
    if (!text.startsWith(first) || text.size() < first.size() + last.size())
        return false;
    // The middle pieces, leftmost occurrence each, between the fixed head and tail.
    qsizetype from = first.size();
    const qsizetype tailStart = text.size() - last.size();
    for (qsizetype i = 1; i + 1 < pieces.size(); ++i) {
        const qsizetype at = text.indexOf(pieces[i], from);
        if (at < 0 || at + pieces[i].size() > tailStart)
            return false;
        from = at + pieces[i].size();
    }
    return text.endsWith(last);
}

QString searchFolded(const QString& text)
{
    QString folded;
    const QString decomposed = text.normalized(QString::NormalizationForm_D);
    folded.reserve(decomposed.size());
    for (const QChar c : decomposed) {
        if (c.category() != QChar::Mark_NonSpacing)
            folded += c;
    }
    return folded.toCaseFolded();
}

bool matchesSearch(const CourtRevenue& revenue, const QString& searchText)
{
    if (Empty(searchText))
        return true;
    const QString pattern = QLatin1Char('%') + searchFolded(searchText) + QLatin1Char('%');
    return likeMatches(searchFolded(revenue.RECEITA), pattern) || likeMatches(searchFolded(revenue.NOME), pattern);
}

QString searchPrefill(const QString& CODRE)
{
    QString code = CODRE;
    code.remove(u'.');
    return code.left(5);
}

}  // namespace korva::mapping
