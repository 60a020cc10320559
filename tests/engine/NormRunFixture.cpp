/*
 * Drives whole norm runs on a test data module and reads back what they store. The constructor
 * opens the sample table and builds the linked results view, and samples are then appended one by
 * one. `run` sets the norm code and the recalculation flag, then sets the report headers, then
 * calls the CIPW driver for code '0' and the Meso driver for any other code. Each reader moves a
 * table cursor to the given position before it reads, so every call leaves that cursor moved.
 */
#include "NormRunFixture.h"

#include "engine/NormDrivers.h"
#include "engine/ReportLabels.h"
#include "tables/TableFieldNames.h"

namespace vesk::test {

NormRun::NormRun()
{
    dm.cdsNormChem.open();
    dm.buildLinkedResultsView();
}

void NormRun::addSample(const QString &number, const Analysis &analysis)
{
    dm.cdsNormChem.append();
    dm.cdsNormChemSAMPLENUM.setString(number);
    for (const auto &[field, value] : analysis)
        dm.cdsNormChem.fieldByName(QLatin1String(field)).setDouble(value);
    dm.cdsNormChem.post();
}

void NormRun::run(char normTypeCode, bool recalcTo100)
{
    s.NormTypeCode = normTypeCode;
    s.RecalcTo100 = recalcTo100;
    SetReportHeaders(s);
    if (normTypeCode == '0')
        RunCipwNorm(s, dm, host);
    else
        RunMesoNorm(s, dm, host);
}

std::map<QString, double> NormRun::resultRecord(int index)
{
    // Field handles are looked up by name on the first call and kept for all later calls.
    if (resultFields.empty()) {
        for (const QString &name : TableFieldNames::results())
            resultFields.emplace_back(name, dm.cdsNormsMin.fieldByName(name));
    }
    dm.cdsNormsMin.moveTo(index);
    std::map<QString, double> values;
    for (const auto &[name, field] : resultFields)
        values.emplace_hint(values.end(), name, field.toDouble());
    return values;
}

std::vector<std::map<QString, double>> NormRun::resultRecords()
{
    std::vector<std::map<QString, double>> records;
    for (int i = 0; i < dm.cdsNormsMin.recordCount(); ++i)
        records.push_back(resultRecord(i));
    return records;
}

QString NormRun::resultText(int index, const char *field)
{
    dm.cdsNormsMin.moveTo(index);
    return dm.cdsNormsMin.fieldByName(QLatin1String(field)).toString();
}

std::map<QString, double> NormRun::cationRecord(int samplePosition)
{
    dm.cdsNormChem.moveTo(samplePosition);
    std::map<QString, double> values;
    // Returns an empty map unless moving the sample cursor leaves exactly one linked cation
    // record.
    if (dm.cdsNormsCat.recordCount() != 1)
        return values;
    QStringList names = TableFieldNames::cations();
    names.append(QStringLiteral("TOTAL"));
    for (const QString &name : names)
        values[name] = dm.cdsNormsCat.fieldByName(name).toDouble();
    return values;
}

double NormRun::sampleTotal(int samplePosition)
{
    dm.cdsNormChem.moveTo(samplePosition);
    return dm.cdsNormChemTOTAL.toDouble();
}

} // namespace vesk::test
