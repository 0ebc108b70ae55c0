#include "engine/scaled_jpeg_rows.h"

#include "modules/pj/jpeg_error_escape.h"

#include <GfxState.h>
#include <Stream.h>

#include <jerror.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

// Encoded bytes are read from the stream in blocks of this size.
constexpr int kBlock = 65536;

// The second byte of the start-of-image marker.
constexpr unsigned char kStartOfImage = 0xD8;

// libjpeg's source: the encoded bytes, block by block. Where they end, the
// decoding ends, as the library's own decoder stops there: the rows not
// decoded by then are padding.
struct StreamSource {
    jpeg_source_mgr manager;
    Stream* encoded;
    unsigned char block[kBlock];
};

boolean FillFromStream(j_decompress_ptr info)
{
    StreamSource* source = reinterpret_cast<StreamSource*>(info->src);
    const int got = source->encoded->doGetChars(kBlock, source->block);
    if (got <= 0)
        ERREXIT(info, JERR_INPUT_EOF);
    source->manager.next_input_byte = source->block;
    source->manager.bytes_in_buffer = static_cast<std::size_t>(got);
    return TRUE;
}

void SkipInStream(j_decompress_ptr info, long count)
{
    jpeg_source_mgr* source = info->src;
    while (count > static_cast<long>(source->bytes_in_buffer)) {
        count -= static_cast<long>(source->bytes_in_buffer);
        FillFromStream(info);
    }
    if (count > 0) {
        source->next_input_byte += count;
        source->bytes_in_buffer -= static_cast<std::size_t>(count);
    }
}

// The colour transform the library applies to JPEG data without decode
// parameters: the Adobe marker's, or else YCbCr for three components unless
// there is no JFIF marker and the components are named R, G and B.
J_COLOR_SPACE EncodedColourSpace(const jpeg_decompress_struct& info)
{
    bool transformed = false;
    if (info.saw_Adobe_marker) {
        transformed = info.Adobe_transform != 0;
    } else if (info.num_components == 3) {
        const bool namedRgb = info.cur_comp_info[0] && info.cur_comp_info[1] && info.cur_comp_info[2] &&
                              info.cur_comp_info[0]->component_id == 'R' &&
                              info.cur_comp_info[1]->component_id == 'G' &&
                              info.cur_comp_info[2]->component_id == 'B';
        transformed = info.saw_JFIF_marker || !namedRgb;
    }
    switch (info.num_components) {
    case 3:
        return transformed ? JCS_YCbCr : JCS_RGB;
    case 4:
        return transformed ? JCS_YCCK : JCS_CMYK;
    default:
        return info.jpeg_color_space;
    }
}

}  // namespace

// libjpeg leaves the functions below by longjmp on an error: their frames
// hold only trivially destructible objects.
struct ScaledJpegRows::Decoder {
    jpeg_decompress_struct info;
    JpegErrorEscape errors;
    StreamSource source;
    bool created = false;
    std::vector<unsigned char> row;

    explicit Decoder(Stream* encoded)
    {
        source.encoded = encoded;
        encoded->reset();
    }
    ~Decoder()
    {
        if (created)
            jpeg_destroy_decompress(&info);
        source.encoded->close();
    }

    // Reads the first block; false when the data do not start with the JPEG
    // start marker: the library looks for it further on, and reads them.
    bool startsAsJpeg()
    {
        const int got = source.encoded->doGetChars(kBlock, source.block);
        source.manager.next_input_byte = source.block;
        source.manager.bytes_in_buffer = static_cast<std::size_t>(std::max(got, 0));
        return got >= 2 && source.block[0] == 0xFF && source.block[1] == kStartOfImage;
    }

    // After startsAsJpeg.
    bool start(int width, int height, int components, int wantWidth, int wantHeight)
    {
        info.err = InstallJpegErrorEscape(errors);
        errors.manager.output_message = [](j_common_ptr) {};
        if (setjmp(errors.escape))
            return false;
        jpeg_create_decompress(&info);
        created = true;
        source.manager.init_source = [](j_decompress_ptr) {};
        source.manager.fill_input_buffer = FillFromStream;
        source.manager.skip_input_data = SkipInStream;
        source.manager.resync_to_restart = jpeg_resync_to_restart;
        source.manager.term_source = [](j_decompress_ptr) {};
        info.src = &source.manager;
        if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK || info.image_width != static_cast<JDIMENSION>(width) ||
            info.image_height != static_cast<JDIMENSION>(height) || info.num_components != components ||
            info.data_precision != 8)
            return false;
        info.jpeg_color_space = EncodedColourSpace(info);
        // Colour detail finer than the picture's own JPEG keeps (half the
        // resolution) is not worth smooth upsampling: each chroma sample is
        // repeated.
        info.do_fancy_upsampling = FALSE;
        for (const unsigned denominator : {8u, 4u, 2u}) {
            info.scale_num = 1;
            info.scale_denom = denominator;
            jpeg_calc_output_dimensions(&info);
            if (info.output_width >= static_cast<JDIMENSION>(wantWidth) &&
                info.output_height >= static_cast<JDIMENSION>(wantHeight))
                break;
        }
        jpeg_start_decompress(&info);
        if (info.output_components != components)
            return false;
        row.resize(static_cast<std::size_t>(info.output_width) * components);
        return true;
    }

    bool readRow()
    {
        JSAMPROW line = row.data();
        if (setjmp(errors.escape))
            return false;
        return jpeg_read_scanlines(&info, &line, 1) == 1;
    }
};

std::unique_ptr<ScaledJpegRows> ScaledJpegRows::open(Stream* str, int width, int height,
                                                     GfxImageColorMap* colorMap, int wantWidth, int wantHeight)
{
    if (!str || str->getKind() != strDCT || !colorMap || colorMap->getBits() != 8 ||
        colorMap->getColorSpace()->getMode() == csIndexed || wantWidth < 1 || wantHeight < 1 ||
        std::int64_t{wantWidth} * 2 > width || std::int64_t{wantHeight} * 2 > height)
        return nullptr;
    Dict* dict = str->getDict();
    if (!dict || !dict->lookup("DecodeParms").isNull() || !dict->lookup("DP").isNull())
        return nullptr;
    Stream* encoded = str->getNextStream();
    if (!encoded)
        return nullptr;
    auto decoder = std::make_unique<Decoder>(encoded);
    if (!decoder->startsAsJpeg() || !decoder->start(width, height, colorMap->getNumPixelComps(), wantWidth, wantHeight))
        return nullptr;
    return std::unique_ptr<ScaledJpegRows>(new ScaledJpegRows(std::move(decoder)));
}

ScaledJpegRows::ScaledJpegRows(std::unique_ptr<Decoder> decoder)
    : decoder_(std::move(decoder)), width_(static_cast<int>(decoder_->info.output_width)),
      height_(static_cast<int>(decoder_->info.output_height))
{
}

ScaledJpegRows::~ScaledJpegRows() = default;

unsigned char* ScaledJpegRows::next()
{
    ended_ = ended_ || !decoder_->readRow();
    if (ended_)
        std::fill(decoder_->row.begin(), decoder_->row.end(), 0xFF);
    return decoder_->row.data();
}
