#include "company_logo.h"

#include <exception>

namespace zavro::framework {

namespace {
CompanyLogoSource& installedSource() {
    static CompanyLogoSource source;
    return source;
}
}  // namespace

void setCompanyLogoSource(CompanyLogoSource source) { installedSource() = std::move(source); }

QImage companyLogo() {
    if (!installedSource())
        return {};
    try {
        return installedSource()();
    } catch (const std::exception&) {
        return {};
    }
}

}  // namespace zavro::framework
