#include "postgres_session.h"

namespace zavro::db {

QString postgresHelperRoutinesSql() {
    return QStringLiteral(
        "CREATE FUNCTION pg_temp.zv_trunc(timestamp) RETURNS timestamp LANGUAGE sql IMMUTABLE AS "
        "'SELECT date_trunc(''day'', $1)';"
        "CREATE FUNCTION pg_temp.zv_trunc(numeric) RETURNS numeric LANGUAGE sql IMMUTABLE AS 'SELECT trunc($1)';"
        "CREATE FUNCTION pg_temp.zv_trunc(numeric, integer) RETURNS numeric LANGUAGE sql IMMUTABLE AS "
        "'SELECT trunc($1, $2)';"
        // TO_CHAR without a format, as the suite's sessions print: decimal comma, no zero
        // before it (0.5 reads ",5"), dd/mm/yy dates.
        "CREATE FUNCTION pg_temp.zv_to_char(numeric) RETURNS varchar LANGUAGE sql IMMUTABLE AS "
        "'SELECT regexp_replace(replace(trim_scale($1)::varchar, ''.'', '',''), ''^(-?)0,'', ''\\1,'')';"
        "CREATE FUNCTION pg_temp.zv_to_char(timestamp) RETURNS varchar LANGUAGE sql IMMUTABLE AS "
        "'SELECT to_char($1, ''DD/MM/YY'')';"
        "CREATE FUNCTION pg_temp.zv_to_char(text) RETURNS varchar LANGUAGE sql IMMUTABLE AS 'SELECT $1';"
        // An operand of ||: a number as TO_CHAR prints it, anything else as its own text.
        "CREATE FUNCTION pg_temp.zv_text(numeric) RETURNS text LANGUAGE sql IMMUTABLE AS "
        "'SELECT pg_temp.zv_to_char($1)';"
        "CREATE FUNCTION pg_temp.zv_text(double precision) RETURNS text LANGUAGE sql IMMUTABLE AS "
        "'SELECT pg_temp.zv_to_char($1::numeric)';"
        "CREATE FUNCTION pg_temp.zv_text(text) RETURNS text LANGUAGE sql IMMUTABLE AS 'SELECT $1';"
        "CREATE FUNCTION pg_temp.zv_text(timestamp) RETURNS text LANGUAGE sql IMMUTABLE AS 'SELECT $1::text';"
        // With a format: numbers and dates as to_char reads them; text holding a number converts, as
        // the production database does.
        "CREATE FUNCTION pg_temp.zv_to_char(numeric, text) RETURNS varchar LANGUAGE sql IMMUTABLE AS "
        "'SELECT to_char($1, $2)';"
        "CREATE FUNCTION pg_temp.zv_to_char(timestamp, text) RETURNS varchar LANGUAGE sql IMMUTABLE AS "
        "'SELECT to_char($1, $2)';"
        "CREATE FUNCTION pg_temp.zv_to_char(text, text) RETURNS varchar LANGUAGE sql IMMUTABLE AS "
        "'SELECT to_char($1::numeric, $2)';"
        // TO_NUMBER of text (blanks around the number allowed) and of a number.
        "CREATE FUNCTION pg_temp.zv_to_number(text) RETURNS numeric LANGUAGE sql IMMUTABLE AS "
        "'SELECT $1::numeric';"
        "CREATE FUNCTION pg_temp.zv_to_number(numeric) RETURNS numeric LANGUAGE sql IMMUTABLE AS 'SELECT $1';"
        "CREATE FUNCTION pg_temp.zv_to_number(double precision) RETURNS numeric LANGUAGE sql IMMUTABLE AS "
        "'SELECT $1::numeric';"
        // UPPER and LOWER of a number or a date read its text, as the production database converts it.
        "CREATE FUNCTION pg_temp.zv_upper(text) RETURNS text LANGUAGE sql IMMUTABLE AS 'SELECT upper($1)';"
        "CREATE FUNCTION pg_temp.zv_upper(numeric) RETURNS text LANGUAGE sql IMMUTABLE AS "
        "'SELECT pg_temp.zv_to_char($1)';"
        "CREATE FUNCTION pg_temp.zv_upper(timestamp) RETURNS text LANGUAGE sql IMMUTABLE AS "
        "'SELECT pg_temp.zv_to_char($1)';"
        "CREATE FUNCTION pg_temp.zv_lower(text) RETURNS text LANGUAGE sql IMMUTABLE AS 'SELECT lower($1)';"
        "CREATE FUNCTION pg_temp.zv_lower(numeric) RETURNS text LANGUAGE sql IMMUTABLE AS "
        "'SELECT pg_temp.zv_to_char($1)';"
        "CREATE FUNCTION pg_temp.zv_lower(timestamp) RETURNS text LANGUAGE sql IMMUTABLE AS "
        "'SELECT pg_temp.zv_to_char($1)';");
}

QString postgresLockWaitSql(std::chrono::milliseconds wait) {
    // A row another session holds is waited for this long, then told as Busy (55P03).
    return QStringLiteral("SET lock_timeout = %1").arg(wait.count());
}

}  // namespace zavro::db
