#pragma once

// Starts the real main window on a temporary settings folder, as the program does: the
// default settings put the internal files in <settings>/Wendlor/Vesk/Data/.
#include "mainwindow/TfmVeskMain.h"
#include "TemporaryConfigHome.h"
#include "support/ScriptedDialogs.h"
#include "tables/TdmVsk.h"
#include "tables/VeskSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <memory>

namespace vesk::test {

// One sample: its number and the analysis fields given (all others stay empty).
struct SampleAnalysis
{
    const char *number;
    std::initializer_list<std::pair<const char *, double>> oxides;
};

// USGS reference basalt BHVO-2 and diabase W-2 (major oxides of their certificates), and a
// sample whose oxide total of 8 wt % is too low for a norm.
inline const std::initializer_list<SampleAnalysis> &referenceSamples()
{
    static const std::initializer_list<SampleAnalysis> samples{
        {"BHVO-2", {{"SIO2", 49.9}, {"TIO2", 2.73}, {"AL2O3", 13.5}, {"FE2O3", 3.8809},
                    {"FEO", 7.5756}, {"MNO", 0.1666}, {"MGO", 7.23}, {"CAO", 11.4},
                    {"NA2O", 2.22}, {"K2O", 0.52}, {"P2O5", 0.27}}},
        {"W-2", {{"SIO2", 52.68}, {"TIO2", 1.06}, {"AL2O3", 15.45}, {"FE2O3", 1.53},
                 {"FEO", 8.34}, {"MNO", 0.167}, {"MGO", 6.37}, {"CAO", 10.86}, {"NA2O", 2.2},
                 {"K2O", 0.626}, {"P2O5", 0.14}}},
        {"LOW", {{"SIO2", 5.0}, {"AL2O3", 3.0}}},
    };
    return samples;
}

class MainWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_config.isValid());
        ASSERT_TRUE(QDir().mkpath(dataFolder()));
    }

    // The window goes before the configuration folder is given back.
    void TearDown() override { window.reset(); }

    QString settingsFolder() const { return m_config.path() + QStringLiteral("/Wendlor"); }
    QString settingsFile() const { return settingsFolder() + QStringLiteral("/Vesk.ini"); }
    QString dataFolder() const { return settingsFolder() + QStringLiteral("/Vesk/Data"); }
    // As the program builds it: the folder with its trailing "/", then "/" and the name.
    QString internalFile(const char *name) const
    {
        return dataFolder() + QStringLiteral("//") + QLatin1String(name);
    }

    void writeSamplesFile(const std::initializer_list<SampleAnalysis> &samples = referenceSamples())
    {
        TdmVsk writer;
        writer.cdsNormChem.open();
        for (const SampleAnalysis &sample : samples) {
            writer.cdsNormChem.append();
            writer.cdsNormChemSAMPLENUM.setString(QLatin1String(sample.number));
            for (const auto &[field, value] : sample.oxides)
                writer.cdsNormChem.fieldByName(QLatin1String(field)).setDouble(value);
            writer.cdsNormChem.post();
        }
        writer.cdsNormChem.saveToFile(internalFile("NormChem.xml"));
    }

    void writeDefinitionsFile()
    {
        ASSERT_TRUE(QFile::copy(QStringLiteral(VESK_SOURCE_DIR "/resources/firstrun/NormsFac.xml"),
                                internalFile("NormsFac.xml")));
    }

    void writeInternalFiles()
    {
        writeSamplesFile();
        writeDefinitionsFile();
    }

    static QByteArray contents(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Creates the window and shows it, as the message loop does at start-up.
    void start()
    {
        window = std::make_unique<TfmVeskMain>(dm, settings);
        window->resize(1200, 800);
        window->show();
        QCoreApplication::processEvents();
    }

    ScriptedDialogs dialogs;
    TdmVsk dm;
    VeskSettings settings;
    std::unique_ptr<TfmVeskMain> window;

private:
    TemporaryConfigHome m_config;
};

} // namespace vesk::test
