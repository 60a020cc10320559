/*
 * Builds an open Dataset with three number and text fields and fills it for the data-aware control
 * tests. The constructor sets the layout, adds the fields and their display formats, opens the
 * table, then appends each given row through add and moves to the first record. The tests reach
 * the dataset, its DataSource and the fields directly as public members.
 */
#pragma once

// A small open table of samples for the data-aware control tests: a sample number, one
// analysis value shown "##0.00" and a factor shown "###0.0000000".
#include "platform/dataset/DataSource.h"
#include "platform/dataset/Dataset.h"

#include <initializer_list>
#include <utility>

namespace vesk::test {

struct SampleTable
{
    Dataset table;
    // Declared after table, so the source is destroyed before the table it points at.
    DataSource source{&table};
    Field sampleNum;
    Field sio2;
    Field factor;

    explicit SampleTable(std::initializer_list<std::pair<const char *, double>> rows = {})
    {
        table.setDefaultLayout({ColumnDef::text(QStringLiteral("SAMPLENUM"), 15),
                                ColumnDef::number(QStringLiteral("SIO2")),
                                ColumnDef::number(QStringLiteral("FACTOR"))});
        // The Field handles kept here are what the tests read and set on the current record.
        sampleNum = table.addField(ColumnDef::text(QStringLiteral("SAMPLENUM"), 15));
        sio2 = table.addField(ColumnDef::number(QStringLiteral("SIO2")));
        factor = table.addField(ColumnDef::number(QStringLiteral("FACTOR")));
        sio2.setDisplayFormat(QStringLiteral("##0.00"));
        factor.setDisplayFormat(QStringLiteral("###0.0000000"));
        table.open();
        for (const auto &[number, silica] : rows)
            add(QString::fromLatin1(number), silica);
        // An empty table has no first record to move to.
        if (!table.isEmpty())
            table.first();
    }

    void add(const QString &number, double silica)
    {
        table.append();
        sampleNum.setString(number);
        sio2.setDouble(silica);
        // FACTOR is derived from the silica value; for 52.123456789 it is 0.52123456789.
        factor.setDouble(silica / 100.0);
        table.post();
    }
};

} // namespace vesk::test
