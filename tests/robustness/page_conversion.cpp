/*
 * Writes the PDF into a scratch folder, converts it to a drawing and reads it back with all
 * readers; any conversion result other than 1 gives nothing.
 */
#include "page_conversion.h"

#include "engine/pdf_to_dwg.h"
#include "scratch_dir.h"

std::optional<dwg_readers::ReadBack> ConvertAndReadBack(const MinimalPdf& pdf)
{
    ScratchDir dir;
    const std::string pdfPath = dir.file("page.pdf");
    const std::string dwgPath = dir.file("page.dwg");
    pdf.writeTo(pdfPath);
    if (ConvertPdfToDwg(pdfPath.c_str(), dwgPath.c_str()) != 1)
        return std::nullopt;
    return dwg_readers::ReadWithAllReaders(dwgPath);
}
