#include <host_options.h>

#include <gtest/gtest.h>
#include <qt_printers.h>

using zavro::host::parseHostOptions;

TEST(HostOptions, ReadsEveryOption) {
    QString error;
    const auto options = parseHostOptions({"--db", "sqlite:/tmp/x.db", "--language", "3", "--company", "7",
                                           "--modal", "--screenshots", "/tmp/shots"},
                                          error);
    ASSERT_TRUE(options) << error.toStdString();
    EXPECT_EQ(options->databaseUrl, "sqlite:/tmp/x.db");
    EXPECT_EQ(options->language, 3);
    EXPECT_EQ(options->company, 7);
    EXPECT_TRUE(options->modal);
    EXPECT_EQ(options->screenshotFolder, "/tmp/shots");
    EXPECT_FALSE(options->initOnly);
}

TEST(HostOptions, ReadsTheHistoryAndHelpOptions) {
    QString error;
    const auto history = parseHostOptions({"--history", "2", "--since", "2026-03-01"}, error);
    ASSERT_TRUE(history) << error.toStdString();
    EXPECT_EQ(history->historyCompany, 2);
    EXPECT_EQ(history->historySince, QDate(2026, 3, 1));
    EXPECT_TRUE(parseHostOptions({"--help"}, error)->help);
}

TEST(HostOptions, InitDbTakesAnOptionalUrl) {
    QString error;
    EXPECT_EQ(parseHostOptions({"--init-db", "postgresql://h/db"}, error)->databaseUrl, "postgresql://h/db");
    const auto bare = parseHostOptions({"--init-db", "--language", "2"}, error);
    ASSERT_TRUE(bare);
    EXPECT_TRUE(bare->initOnly);
    EXPECT_TRUE(bare->databaseUrl.isEmpty());
    EXPECT_EQ(bare->language, 2);
}

TEST(HostOptions, RejectsBadArgumentsWithOneLine) {
    const struct {
        QStringList arguments;
        const char* error;
    } cases[] = {
        {{"--language", "4"}, "--language: \"4\" is not 1, 2 or 3"},
        {{"--language", "x"}, "--language: \"x\" is not 1, 2 or 3"},
        {{"--company", "0"}, "--company: \"0\" is not a company code"},
        {{"--db"}, "--db needs a value"},
        {{"--colour"}, "unknown argument \"--colour\""},
        {{"--history", "x"}, "--history: \"x\" is not a company code"},
        {{"--history", "1", "--since", "18/12/2026"}, "--since: \"18/12/2026\" is not a date (yyyy-MM-dd)"},
        {{"--since", "2026-12-18"}, "--since goes with --history"},
    };
    for (const auto& c : cases) {
        QString error;
        EXPECT_FALSE(parseHostOptions(c.arguments, error)) << c.error;
        EXPECT_EQ(error, QString::fromUtf8(c.error));
    }
}
