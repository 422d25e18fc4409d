#include "update/ui/updater_image.h"

// The build places the updater's file at SSQ_UPDATER_IMAGE_FILE and rebuilds
// this file whenever the updater changes. The assembler copies its bytes into
// the program's read-only data as they are.
#ifndef SSQ_UPDATER_IMAGE_FILE
#error "SSQ_UPDATER_IMAGE_FILE must name the updater file to carry"
#endif

// Read-only data of its own: an ELF section hidden from other modules, or a
// section of PE's read-only data (.rdata; PE has neither symbol visibility nor
// ".previous", so the code section follows by name).
#ifdef _WIN32
#define SSQ_IMAGE_SECTION ".section .rdata$ssq_updater_image,\"dr\"\n"
#define SSQ_IMAGE_HIDE_BEGIN ""
#define SSQ_IMAGE_HIDE_END ""
#define SSQ_IMAGE_SECTION_END ".text\n"
#else
#define SSQ_IMAGE_SECTION ".section .rodata.ssq_updater_image,\"a\",@progbits\n"
#define SSQ_IMAGE_HIDE_BEGIN ".hidden ssq_updater_image_begin\n"
#define SSQ_IMAGE_HIDE_END ".hidden ssq_updater_image_end\n"
#define SSQ_IMAGE_SECTION_END ".previous\n"
#endif

__asm__(SSQ_IMAGE_SECTION ".balign 16\n"
                          ".globl ssq_updater_image_begin\n" SSQ_IMAGE_HIDE_BEGIN
                          "ssq_updater_image_begin:\n"
                          ".incbin \"" SSQ_UPDATER_IMAGE_FILE "\"\n"
                          ".globl ssq_updater_image_end\n" SSQ_IMAGE_HIDE_END
                          "ssq_updater_image_end:\n" SSQ_IMAGE_SECTION_END);

extern "C" const char ssq_updater_image_begin[];
extern "C" const char ssq_updater_image_end[];

namespace ssq::update {

std::span<const char> updaterImage() {
    return {ssq_updater_image_begin,
            static_cast<std::size_t>(ssq_updater_image_end - ssq_updater_image_begin)};
}

} // namespace ssq::update
