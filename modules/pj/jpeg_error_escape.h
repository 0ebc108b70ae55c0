// libjpeg reports a fatal error by calling its error manager's error_exit,
// which by default ends the process. This one jumps back to the caller.
#pragma once

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

struct JpegErrorEscape {
    jpeg_error_mgr manager;
    std::jmp_buf escape;
};

// Sets `errors` up and returns the manager to store in the codec's `err`.
// The caller must have called setjmp(errors.escape) before any libjpeg call
// that may fail, and its frame must hold only trivially destructible objects.
inline jpeg_error_mgr* InstallJpegErrorEscape(JpegErrorEscape& errors)
{
    jpeg_std_error(&errors.manager);
    errors.manager.error_exit = [](j_common_ptr info) {
        std::longjmp(reinterpret_cast<JpegErrorEscape*>(info->err)->escape, 1);
    };
    return &errors.manager;
}
