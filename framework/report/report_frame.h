#pragma once

#include <report/report.h>

namespace zavro::framework {

// The page frame every listing is printed in: the company logo and the title
// at the top, the system's name, the printing moment and the page number at
// the bottom. Two generations differing in detail; the newer one prints even
// without rows.
class ReportFrame {
public:
    enum class Generation { Current, Older };
    explicit ReportFrame(Generation generation);
    virtual ~ReportFrame() = default;
    ReportFrame(const ReportFrame&) = delete;
    ReportFrame& operator=(const ReportFrame&) = delete;

    Generation generation() const { return generation_; }
    report::Report& report() { return report_; }

    // Page header band.
    report::Band* QRBand2;
    report::Image* QRImage1;
    report::Label* QRLabel1;
    report::Shape* headerRule;  // QRShape2 (QRShape1 in the older base)
    // Page footer band.
    report::Band* QRBand4;
    report::Label* QRLabel4;
    report::Label* QRLabel5;
    report::SystemData* QRSysData1;
    report::Label* QRLabel6;
    report::SystemData* QRSysData2;
    report::Shape* footerRule;  // ShapeRodape (QRShape2 in the older base)

private:
    // Puts the company's logo in once per report.
    void loadLogo();

    Generation generation_;
    report::Report report_;
};

using TF_Relatorio_Default5 = ReportFrame;
using TF_Relatorio_Default = ReportFrame;

}  // namespace zavro::framework
