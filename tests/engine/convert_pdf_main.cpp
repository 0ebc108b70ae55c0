// convert_pdf PDF DWG: converts one PDF as the program does, with the pj
// module loaded from this program's folder; exits with 0 when the drawing
// was written. The file tests run several at once.
#include "engine/jpeg_encoder.h"
#include "engine/pdf_to_dwg.h"
#include "kit/kit.h"

int main(int argc, char** argv)
{
    if (argc != 3)
        return 2;
    OdSmartPtr<ExSystemServices> systemServices = new ExSystemServices();
    odInitialize(systemServices.get());
    LoadJpegEncoder();
    const int result = g_pfnPpmToJpeg ? ConvertPdfToDwg(argv[1], argv[2]) : 0;
    odUninitialize();
    return result == 1 ? 0 : 1;
}
