/*
 * Adds up, for each commitment key, the six figures of the budget execution chain over the current
 * folder and the earlier months' folders, and for each payment order its paid, reversed and
 * retained amounts, then warns where a net figure exceeds the one it draws on. A Chain is fed once
 * per folder through add, the current folder first, and is asked for findings only after every
 * folder is in. Records of all folders are merged by their normalized key into commitments_ and
 * orders_, which the two hashes index. Only current-folder records set a Place, so every finding
 * points at a line of the current month.
 */
#include "verify/ExecutionChain.h"

#include "verify/FolderMonth.h"
#include "verify/RecordFields.h"

#include <QHash>
#include <QSet>
#include <array>
#include <limits>

namespace korva::verify {

namespace {

const QString kCommitments = QStringLiteral("EMPENHO.REM");
const QString kLiquidations = QStringLiteral("LIQUIDACAO.REM");
const QString kCommitmentAnnulments = QStringLiteral("ESTORNOEMPENHO.REM");
const QString kPayments = QStringLiteral("PAGAMENTOMENSAL.REM");
const QString kLiquidationAnnulments = QStringLiteral("ANULACAOLIQUIDACAO.REM");
const QString kReversals = QStringLiteral("ANULACAOPAGAMENTOMENSAL.REM");
const QString kRetentions = QStringLiteral("RETENCAOEMPENHO.REM");

// One slot per ChainFigure value; figures and touched are indexed by size_t(ChainFigure), so the
// count must match the enum.
constexpr size_t kFigureCount = 6;

// Where the current month touched a figure: the last record that did.
struct Place {
    QString file;
    int line = 0;
    // 1-based position of the amount field in its layout (amountField + 1).
    int campo = 0;
};

struct Commitment {
    // The key's parts, trimmed, as the first record of the commitment wrote them, in the order of
    // commitmentKeyColumns; used only in messages.
    QStringList keyAsWritten;
    std::array<AmountSum, kFigureCount> figures;
    // Set only from current-folder records, and each such record overwrites it, so it holds the
    // last one.
    std::array<std::optional<Place>, kFigureCount> touched;
    // Lowered only by commitment records, the only ones that read DATAE. While it stays at the
    // maximum the commitment never passes complete, so a commitment whose own record is not at
    // hand is never checked.
    int firstMonth = std::numeric_limits<int>::max();  // month of its earliest commitment record
};

struct PaymentOrder {
    // The commitment's normalized key, the same joined text that indexes_ maps.
    QString commitment;
    QString number;
    AmountSum paid;
    AmountSum reversed;
    AmountSum retained;
    std::optional<Place> retention;  // the current month's last retention of the order
};

AmountSum& figure(Commitment& commitment, ChainFigure which) { return commitment.figures[size_t(which)]; }

class Chain {
public:
    // Called once per folder; `current` decides whether records leave a Place. Chain files absent
    // from the folder add nothing.
    void add(const FolderFiles& files, bool current)
    {
        for (const ChainAmount& source : chainAmounts()) {
            const auto file = files.find(source.file);
            if (file != files.end())
                addAmounts(file->second, source, current);
        }
        const auto retentions = files.find(kRetentions);
        if (retentions != files.end())
            addRetentions(retentions->second, current);
    }

    // currentMonth and months are month indexes (year * 12 + month - 1); months holds the current
    // month and each earlier month that was added.
    std::vector<VerificationFinding> findings(int currentMonth, const QSet<int>& months) const
    {
        std::vector<VerificationFinding> found;
        for (const Commitment& commitment : commitments_) {
            if (!complete(commitment, currentMonth, months))
                continue;
            const AmountSum committed = net(commitment, ChainFigure::Committed, ChainFigure::CommitmentAnnulled);
            const AmountSum liquidated = net(commitment, ChainFigure::Liquidated, ChainFigure::LiquidationAnnulled);
            const AmountSum paid = net(commitment, ChainFigure::Paid, ChainFigure::PaymentReversed);
            // Reported only when the current month touched liquidations or commitment annulments,
            // placed at the liquidation record if both were touched. Example: committed 1000,
            // annulled 200, liquidated 900 with nothing annulled gives 900 over 800, a difference
            // of 100.
            if (const std::optional<Place> place = placeOf(commitment, {ChainFigure::Liquidated, ChainFigure::CommitmentAnnulled});
                place && exceeds(liquidated, committed)) {
                found.push_back(finding(*place, commitment, QStringLiteral("liquidado menos anulado"), liquidated,
                                        QStringLiteral("empenhado menos estornado"), committed));
            }
            // Placed at a current payment, or else at a current liquidation annulment, since
            // lowering net liquidated can also leave the paid net above it.
            if (const std::optional<Place> place = placeOf(commitment, {ChainFigure::Paid, ChainFigure::LiquidationAnnulled});
                place && exceeds(paid, liquidated)) {
                found.push_back(finding(*place, commitment, QStringLiteral("pago menos estornado"), paid,
                                        QStringLiteral("liquidado menos anulado"), liquidated));
            }
        }
        for (const PaymentOrder& order : orders_) {
            // indexes_.value always finds the key here, because orderOf calls commitmentOf before
            // it creates any order.
            const Commitment& commitment = commitments_[indexes_.value(order.commitment)];
            // Orders with no retention in the current month, with a paid sum of zero cents, or
            // whose commitment is not complete are passed over.
            if (!order.retention || order.paid.cents() == 0 || !complete(commitment, currentMonth, months))
                continue;
            const AmountSum paid = difference(order.paid, order.reversed);
            if (!exceeds(order.retained, paid))
                continue;
            found.push_back({FindingSeverity::Advertencia, order.retention->file, order.retention->line, order.retention->campo,
                             QStringLiteral("ordem de pagamento %1 do %2: retenções %3 excedem o pago pela ordem, %4, em %5")
                                 .arg(order.number, keyText(commitment), amountText(order.retained), amountText(paid),
                                      amountText(difference(order.retained, paid)))});
        }
        return found;
    }

private:
    // QStringList::value gives empty text for a missing part, so a key of fewer than three parts
    // still formats.
    static QString keyText(const Commitment& commitment)
    {
        return QStringLiteral("empenho %1 de %2, unidade %3")
            .arg(commitment.keyAsWritten.value(0), commitment.keyAsWritten.value(1), commitment.keyAsWritten.value(2));
    }

    static AmountSum net(const Commitment& commitment, ChainFigure plus, ChainFigure minus)
    {
        return difference(commitment.figures[size_t(plus)], commitment.figures[size_t(minus)]);
    }

    static bool exceeds(const AmountSum& left, const AmountSum& right)
    {
        // An overflowed sum never counts as exceeding or being exceeded, so it yields no finding.
        return !left.overflowed() && !right.overflowed() && left.cents() > right.cents();
    }

    // The first of `figures` that the current month touched.
    static std::optional<Place> placeOf(const Commitment& commitment, std::initializer_list<ChainFigure> figures)
    {
        for (const ChainFigure which : figures) {
            if (commitment.touched[size_t(which)])
                return commitment.touched[size_t(which)];
        }
        return std::nullopt;
    }

    static VerificationFinding finding(const Place& place, const Commitment& commitment, const QString& leftName,
                                       const AmountSum& left, const QString& rightName, const AmountSum& right)
    {
        return {FindingSeverity::Advertencia, place.file, place.line, place.campo,
                QStringLiteral("%1: %2, %3, excede %4, %5, em %6")
                    .arg(keyText(commitment), leftName, amountText(left), rightName, amountText(right),
                         amountText(difference(left, right)))};
    }

    // True only when the commitment's month is not after the current one and every month from it
    // up to the current one is in `months`. Example: a first month of March and a current month of
    // May need March, April and May; without April the commitment is skipped.
    static bool complete(const Commitment& commitment, int currentMonth, const QSet<int>& months)
    {
        if (commitment.firstMonth > currentMonth)
            return false;
        for (int month = commitment.firstMonth; month <= currentMonth; ++month) {
            if (!months.contains(month))
                return false;
        }
        return true;
    }

    Commitment& commitmentOf(const VerifiedRecord& record, const std::vector<int>& keyFields)
    {
        QStringList key;
        QStringList written;
        for (const int field : keyFields) {
            key << keyPart(record.field(field));
            written << record.field(field).trimmed().toString();
        }
        // keyPart normalizes each part, so "000123" and "123" reach the same commitment; the 0x1F
        // separator keeps ("1","23") apart from ("12","3").
        const QString joined = key.join(QChar(0x1F));
        auto found = indexes_.constFind(joined);
        if (found == indexes_.cend()) {
            found = indexes_.insert(joined, int(commitments_.size()));
            commitments_.push_back({written, {}, {}, std::numeric_limits<int>::max()});
        }
        return commitments_[size_t(*found)];
    }

    PaymentOrder& orderOf(const VerifiedRecord& record, const std::vector<int>& keyFields, int orderField)
    {
        // Called for its side effect: the order's commitment gets an entry in indexes_ and
        // commitments_ when it has none.
        commitmentOf(record, keyFields);
        QStringList key;
        for (const int field : keyFields)
            key << keyPart(record.field(field));
        const QString commitment = key.join(QChar(0x1F));
        const QString number = keyPart(record.field(orderField));
        // Orders are keyed by commitment plus number, so equal numbers under different commitments
        // stay separate orders.
        const QString joined = commitment + QChar(0x1E) + number;
        auto found = orderIndexes_.constFind(joined);
        if (found == orderIndexes_.cend()) {
            found = orderIndexes_.insert(joined, int(orders_.size()));
            orders_.push_back({commitment, number, {}, {}, {}, std::nullopt});
        }
        return orders_[size_t(*found)];
    }

    void addAmounts(const FolderFile& file, const ChainAmount& source, bool current)
    {
        // The key fields come from each file's own layout, so the files of the chain may hold the
        // key's parts in different columns.
        const std::vector<int> key = keyFields(*file.layout, commitmentKeyColumns());
        const int amountField = fieldNamed(*file.layout, source.column);
        // Only commitment records carry the date that sets firstMonth; every other figure passes
        // -1.
        const int dateField = source.figure == ChainFigure::Committed ? fieldNamed(*file.layout, QStringLiteral("DATAE")) : -1;
        // Payments name their order in ORDPG and reversals name the order they undo in OPORIG; the
        // other figures track no order.
        const int orderField = source.figure == ChainFigure::Paid      ? fieldNamed(*file.layout, QStringLiteral("ORDPG"))
                               : source.figure == ChainFigure::PaymentReversed ? fieldNamed(*file.layout, QStringLiteral("OPORIG"))
                                                                               : -1;
        // A layout lacking any part of the key, or the amount column, adds nothing for this file.
        if (key.empty() || amountField < 0)
            return;
        for (const VerifiedRecord& record : file.records) {
            const std::optional<qint64> amount = amountAt(record, amountField);
            // A record whose amount cannot be read neither adds to a figure nor touches one.
            if (!amount)
                continue;
            Commitment& commitment = commitmentOf(record, key);
            figure(commitment, source.figure).add(*amount);
            if (current)
                commitment.touched[size_t(source.figure)] = Place{file.name, record.line, amountField + 1};
            if (const std::optional<int> month = monthIndexAt(record, dateField))
                commitment.firstMonth = std::min(commitment.firstMonth, *month);
            // orderField is -1 when the layout lacks the column, and then the amount counts only
            // toward the commitment.
            if (orderField >= 0) {
                PaymentOrder& order = orderOf(record, key, orderField);
                (source.figure == ChainFigure::Paid ? order.paid : order.reversed).add(*amount);
            }
        }
    }

    // Retentions count only toward their payment order, found by OPORIG, never toward a commitment
    // figure; the order and its commitment are created when missing.
    void addRetentions(const FolderFile& file, bool current)
    {
        const std::vector<int> key = keyFields(*file.layout, commitmentKeyColumns());
        const int amountField = fieldNamed(*file.layout, QStringLiteral("VLR_RET"));
        const int orderField = fieldNamed(*file.layout, QStringLiteral("OPORIG"));
        if (key.empty() || amountField < 0 || orderField < 0)
            return;
        for (const VerifiedRecord& record : file.records) {
            const std::optional<qint64> amount = amountAt(record, amountField);
            if (!amount)
                continue;
            PaymentOrder& order = orderOf(record, key, orderField);
            order.retained.add(*amount);
            if (current)
                order.retention = Place{file.name, record.line, amountField + 1};
        }
    }

    std::vector<Commitment> commitments_;
    QHash<QString, int> indexes_;
    std::vector<PaymentOrder> orders_;
    QHash<QString, int> orderIndexes_;
};

}  // namespace

const std::vector<ChainAmount>& chainAmounts()
{
    // Reversals read VAPAG like payments; each entry's amounts add to the figure it names.
    static const std::vector<ChainAmount> amounts = {
        {kCommitments, QStringLiteral("VADEM"), ChainFigure::Committed},
        {kCommitmentAnnulments, QStringLiteral("VALOR"), ChainFigure::CommitmentAnnulled},
        {kLiquidations, QStringLiteral("VALOR"), ChainFigure::Liquidated},
        {kLiquidationAnnulments, QStringLiteral("VALOR"), ChainFigure::LiquidationAnnulled},
        {kPayments, QStringLiteral("VAPAG"), ChainFigure::Paid},
        {kReversals, QStringLiteral("VAPAG"), ChainFigure::PaymentReversed},
    };
    return amounts;
}

std::vector<VerificationFinding> executionChainChecks(const MonthFiles& current, const std::vector<MonthFiles>& earlier)
{
    // Without a month for the current folder no chain check runs at all.
    if (!current.month)
        return {};
    // Each month counts once: a second folder of a month already taken, or a later one, is left out.
    QSet<int> months{*current.month};
    Chain chain;
    // The current folder goes in first, so its month is taken before any earlier folder of the
    // same month.
    chain.add(*current.files, true);
    for (const MonthFiles& before : earlier) {
        // A folder whose month is unknown is skipped as well.
        if (!before.month || *before.month > *current.month || months.contains(*before.month))
            continue;
        months.insert(*before.month);
        chain.add(*before.files, false);
    }
    return chain.findings(*current.month, months);
}

}  // namespace korva::verify
