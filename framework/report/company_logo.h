#pragma once

#include <QImage>

#include <functional>

namespace zavro::framework {

// Where reports take the company's logo from: the session's logo routine,
// installed by the module at start-up. A null image means no logo.
using CompanyLogoSource = std::function<QImage()>;
void setCompanyLogoSource(CompanyLogoSource source);
// The session company's logo; a null image when there is none, no source is
// installed, or reading it fails.
QImage companyLogo();

}  // namespace zavro::framework
