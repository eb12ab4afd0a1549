#include "parameters_check_report.h"

#include <purchase_parameters/parameters_check.h>
#include <purchase_parameters/rule_places.h>

#include <cstdio>

namespace zavro::host {

int printParametersCheck(db::Connection& database) {
    const purchase_parameters::ParametersCheck check = purchase_parameters::checkAllCompanies(database);
    for (const purchase_parameters::CompanyFailure& failed : check.failures) {
        const QString line = QStringList{QString::number(failed.company), failed.companyName.simplified(),
                                         QString::number(failed.failure.rule), failed.failure.message.simplified(),
                                         purchase_parameters::placeOfColumn(failed.failure.column).page}
                                 .join(u'\t');
        std::printf("%s\n", line.toUtf8().constData());
    }
    return check.failures.empty() ? 0 : 1;
}

}  // namespace zavro::host
