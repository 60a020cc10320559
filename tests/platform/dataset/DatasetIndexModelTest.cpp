// An index kept in step through a long seeded mix of appends, key edits and deletions, with
// and without a change log, checked against a plain model after every few changes: the
// whole order (key, then the order of adding) and the records a detail shows for a key.
// Few keys make long runs of equal keys; many keys make the index grow and close gaps.

#include "platform/dataset/DataSource.h"
#include "platform/dataset/Dataset.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace vesk {
namespace {

struct Row
{
    int serial; // the order of adding
    QString key;
};

QString keyText(int k)
{
    return k < 0 ? QString() : QStringLiteral("K%1").arg(k);
}

class IndexModel : public ::testing::TestWithParam<std::tuple<bool, int>>
{
protected:
    IndexModel()
    {
        const Layout layout{ColumnDef::text(QStringLiteral("K"), 15), ColumnDef::number(QStringLiteral("N"))};
        table.setDefaultLayout(layout);
        table.setLogChanges(std::get<0>(GetParam()));
        table.setIndexFieldNames(QStringLiteral("K"));
        table.open();
        detail.setDefaultLayout(layout);
        master.setDefaultLayout(layout);
        master.open();
        master.append();
        master.post();
        source.setDataset(&master);
    }

    // What a walk over the table shows: (serial, key) in index order.
    std::vector<std::pair<int, QString>> walk(Dataset &t)
    {
        std::vector<std::pair<int, QString>> seen;
        const Field k = t.fieldByName(QStringLiteral("K"));
        const Field n = t.fieldByName(QStringLiteral("N"));
        for (t.first(); !t.eof(); t.next())
            seen.emplace_back(static_cast<int>(n.toDouble()), k.toString());
        return seen;
    }

    std::vector<std::pair<int, QString>> expected(const std::vector<Row> &rows, const QString *only)
    {
        std::vector<Row> sorted;
        for (const Row &row : rows) {
            if (only == nullptr || row.key == *only)
                sorted.push_back(row);
        }
        // Nulls first; equal keys in the order of adding (serials ascend with it).
        std::stable_sort(sorted.begin(), sorted.end(), [](const Row &a, const Row &b) {
            if (a.key.isNull() != b.key.isNull())
                return a.key.isNull();
            return a.key < b.key;
        });
        std::vector<std::pair<int, QString>> out;
        for (const Row &row : sorted)
            out.emplace_back(row.serial, row.key);
        return out;
    }

    Dataset table;
    Dataset master;
    DataSource source;
    Dataset detail;
};

TEST_P(IndexModel, OrderAndLookupsFollowEveryChange)
{
    const int keyCount = std::get<1>(GetParam());
    std::mt19937 random(1234);
    const auto pick = [&random](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    const Field k = table.fieldByName(QStringLiteral("K"));
    const Field n = table.fieldByName(QStringLiteral("N"));
    const Field masterKey = master.fieldByName(QStringLiteral("K"));

    std::vector<Row> rows; // in the order of adding
    int serial = 0;
    for (int step = 0; step < 3000; ++step) {
        const int what = pick(10);
        const int key = pick(keyCount + 1) - 1; // -1 is a null key
        if (what < 6 || rows.empty()) {
            table.append();
            n.setDouble(serial);
            if (key >= 0)
                k.setString(keyText(key));
            table.post();
            rows.push_back({serial++, keyText(key)});
        } else {
            // Find the record through the index walk, then edit or delete it.
            const int target = rows[static_cast<std::size_t>(pick(static_cast<int>(rows.size())))].serial;
            for (table.first(); static_cast<int>(n.toDouble()) != target; table.next()) {
            }
            const auto row = std::find_if(rows.begin(), rows.end(), [target](const Row &r) { return r.serial == target; });
            if (what < 9) {
                table.edit();
                if (key >= 0)
                    k.setString(keyText(key));
                else
                    k.clear();
                table.post();
                row->key = keyText(key);
            } else {
                table.deleteRecord();
                rows.erase(row);
            }
        }
        if (step % 97 == 0) {
            ASSERT_EQ(walk(table), expected(rows, nullptr)) << "step " << step;
            ASSERT_EQ(table.recordCount(), static_cast<int>(rows.size()));
        }
        if (step % 13 == 0) {
            // A second cursor linked to a master asks the index for one key at a time.
            if (!detail.isActive()) {
                detail.cloneCursor(table);
                detail.setIndexFieldNames(QStringLiteral("K"));
                detail.setMasterSource(&source);
                detail.setMasterFields(QStringLiteral("K"));
            }
            const QString wanted = keyText(pick(keyCount));
            master.edit();
            masterKey.setString(wanted);
            master.post();
            ASSERT_EQ(walk(detail), expected(rows, &wanted)) << "step " << step << " key " << wanted.toStdString();
        }
    }
    ASSERT_EQ(walk(table), expected(rows, nullptr));
}

INSTANTIATE_TEST_SUITE_P(LoggedOrNot_FewOrManyKeys, IndexModel,
                         ::testing::Combine(::testing::Bool(), ::testing::Values(3, 2000)));

} // namespace
} // namespace vesk
