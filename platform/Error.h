#pragma once

#include <QString>

#include <stdexcept>

namespace vesk {

// The one exception type of the program below the windows. It carries the text that the
// user is shown; the application's top-level handler displays it and the program goes on.
class Error : public std::runtime_error
{
public:
    explicit Error(const QString &message)
        : std::runtime_error(message.toStdString())
        , m_message(message)
    {
    }

    const QString &message() const noexcept { return m_message; }

private:
    QString m_message;
};

} // namespace vesk
