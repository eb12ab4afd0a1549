#include "host_options.h"

namespace zavro::host {

QString hostUsage() {
    return QStringLiteral(
        "usage: zavro-host [--db URL] [--init-db [URL]] [--language 1|2|3] [--company N] [--modal] "
        "[--screenshots DIR] [--check-parameters]");
}

namespace {

std::optional<int> wholeNumber(const QString& text) {
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

}  // namespace

std::optional<HostOptions> parseHostOptions(const QStringList& arguments, QString& error) {
    HostOptions options;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        const bool hasValue = i + 1 < arguments.size();
        auto value = [&]() -> QString { return hasValue ? arguments[++i] : QString(); };
        if (argument == u"--modal") {
            options.modal = true;
        } else if (argument == u"--check-parameters") {
            options.checkParameters = true;
        } else if (argument == u"--init-db") {
            options.initOnly = true;
            if (hasValue && !arguments[i + 1].startsWith(QStringLiteral("--")))
                options.databaseUrl = value();
        } else if (argument == u"--db" || argument == u"--language" || argument == u"--company" ||
                   argument == u"--screenshots") {
            if (!hasValue) {
                error = QStringLiteral("%1 needs a value").arg(argument);
                return std::nullopt;
            }
            const QString text = value();
            if (argument == u"--db") {
                options.databaseUrl = text;
            } else if (argument == u"--screenshots") {
                options.screenshotFolder = text;
            } else {
                const auto number = wholeNumber(text);
                if (!number || *number < 1 || (argument == u"--language" && *number > 3)) {
                    error = QStringLiteral("%1: \"%2\" is not %3").arg(argument, text,
                        argument == u"--language" ? QStringLiteral("1, 2 or 3") : QStringLiteral("a company code"));
                    return std::nullopt;
                }
                (argument == u"--language" ? options.language : options.company) = *number;
            }
        } else {
            error = QStringLiteral("unknown argument \"%1\"").arg(argument);
            return std::nullopt;
        }
    }
    return options;
}

}  // namespace zavro::host
