// convert_pdf PDF DWG [PDF DWG...]: converts each PDF in turn as the program
// does, with the pj module loaded from this program's folder; exits with 0
// when every drawing was written, else with bit i set for each pair i whose
// drawing was not. The file tests run several at once.
#include "engine/jpeg_encoder.h"
#include "engine/pdf_to_dwg.h"
#include "kit/kit.h"

int main(int argc, char** argv)
{
    if (argc < 3 || argc % 2 == 0 || argc > 15)
        return 255;
    OdSmartPtr<ExSystemServices> systemServices = new ExSystemServices();
    odInitialize(systemServices.get());
    LoadJpegEncoder();
    int notWritten = 0;
    for (int pair = 0; 2 * pair + 2 < argc; ++pair) {
        const int result = g_pfnPpmToJpeg ? ConvertPdfToDwg(argv[2 * pair + 1], argv[2 * pair + 2]) : 0;
        if (result != 1)
            notWritten |= 1 << pair;
    }
    odUninitialize();
    return notWritten;
}
