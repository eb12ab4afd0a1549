#include <db/url_display.h>

#include <gtest/gtest.h>

using namespace zavro;

namespace {

TEST(UrlDisplay, EverySecretOfAUrlOrConnectionStringIsHidden) {
    const struct {
        const char* written;
        const char* shown;
    } cases[] = {
        {"postgresql://user:s3cret@127.0.0.1:1/x", "postgresql://user:***@127.0.0.1:1/x"},
        {"postgres://user:p@ss:w@rd@dbhost/zavro", "postgres://user:***@dbhost/zavro"},
        {"postgresql://user@dbhost/zavro", "postgresql://user@dbhost/zavro"},
        {"postgresql://dbhost/zavro?user=u&password=s3cret&sslmode=require",
         "postgresql://dbhost/zavro?user=u&password=***&sslmode=require"},
        {"host=dbhost user=u password=s3cret dbname=zavro", "host=dbhost user=u password=*** dbname=zavro"},
        {"odbc:DSN=zavro;UID=u;PWD=s3cret;", "odbc:DSN=zavro;UID=u;PWD=***;"},
        {"odbc:Driver={Oracle};UID=u;Pwd={se;cret}", "odbc:Driver={Oracle};UID=u;Pwd=***"},
        {"odbc:DSN=zavro;Password=s3cret", "odbc:DSN=zavro;Password=***"},
        {"sqlite:/home/u/.local/share/zavro/demo.db", "sqlite:/home/u/.local/share/zavro/demo.db"},
        {"sqlite:/tmp/x.db?user=ZAVRO", "sqlite:/tmp/x.db?user=ZAVRO"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(db::displayUrl(QString::fromUtf8(c.written)).toStdString(), c.shown) << c.written;
        // Quoted in a message, the URL loses its secret too (a secret runs to the next blank).
        EXPECT_EQ(db::withoutSecrets(QStringLiteral("cannot open database %1 (refused)").arg(QString::fromUtf8(c.written))),
                  QStringLiteral("cannot open database %1 (refused)").arg(QString::fromUtf8(c.shown)));
    }
}

}  // namespace
