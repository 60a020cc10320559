#pragma once

// Points the user's configuration folder (XDG_CONFIG_HOME) at a fresh temporary folder for as
// long as the object lives, then puts the previous setting back.
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <QtGlobal>

namespace vesk::test {

class TemporaryConfigHome
{
public:
    TemporaryConfigHome()
        : m_oldConfigHome(qgetenv("XDG_CONFIG_HOME"))
        , m_hadConfigHome(qEnvironmentVariableIsSet("XDG_CONFIG_HOME"))
    {
        if (m_folder.isValid())
            qputenv("XDG_CONFIG_HOME", m_folder.path().toLocal8Bit());
    }

    ~TemporaryConfigHome()
    {
        if (m_hadConfigHome)
            qputenv("XDG_CONFIG_HOME", m_oldConfigHome);
        else
            qunsetenv("XDG_CONFIG_HOME");
    }

    TemporaryConfigHome(const TemporaryConfigHome &) = delete;
    TemporaryConfigHome &operator=(const TemporaryConfigHome &) = delete;

    bool isValid() const { return m_folder.isValid(); }
    QString path() const { return m_folder.path(); }

private:
    QTemporaryDir m_folder;
    QByteArray m_oldConfigHome;
    bool m_hadConfigHome;
};

} // namespace vesk::test
