/*
 * Decodes an in-memory image file with the Windows Imaging Component. The bytes are copied into a
 * memory stream, and a WIC decoder reads its first frame. A format converter turns that frame into
 * 32-bit BGR, and each pixel's red and blue bytes are swapped into the Image's order. A failure at
 * any step leaves the image empty.
 */
#include "platform/win32/testing/image_decode.h"

#include <windows.h>
#include <objbase.h>
#include <wincodec.h>

namespace tamrel::platform::win32::e2e {
namespace {

// Releases the held interface when it leaves scope, so whichever step of the condition chain
// fails, everything created so far is freed.
template <typename T>
struct Com {
    T* p = nullptr;
    ~Com() {
        if (p) p->Release();
    }
};

}  // namespace

Image DecodeWithSystem(const std::vector<uint8_t>& file) {
    Image image;
    // COM is uninitialised at the end only when this call succeeded, which includes the success
    // returned when the thread was already initialised the same way. A failure, such as another
    // apartment model already in place, is not balanced.
    const HRESULT init = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    {
        // The inner block makes every interface release before CoUninitialize runs.
        Com<IWICImagingFactory> factory;
        Com<IStream> stream;
        Com<IWICBitmapDecoder> decoder;
        Com<IWICBitmapFrameDecode> frame;
        Com<IWICFormatConverter> converter;
        UINT width = 0, height = 0;
        // The stream is rewound after the write because the decoder reads from the current
        // position. The write copies the whole file at once, its size cast to ULONG.
        if (SUCCEEDED(CreateStreamOnHGlobal(nullptr, TRUE, &stream.p)) &&
            SUCCEEDED(stream.p->Write(file.data(), static_cast<ULONG>(file.size()), nullptr)) &&
            SUCCEEDED(stream.p->Seek(LARGE_INTEGER{}, STREAM_SEEK_SET, nullptr)) &&
            SUCCEEDED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                                       reinterpret_cast<void**>(&factory.p))) &&
            SUCCEEDED(factory.p->CreateDecoderFromStream(stream.p, nullptr, WICDecodeMetadataCacheOnDemand,
                                                         &decoder.p)) &&
            SUCCEEDED(decoder.p->GetFrame(0, &frame.p)) && SUCCEEDED(frame.p->GetSize(&width, &height)) &&
            SUCCEEDED(factory.p->CreateFormatConverter(&converter.p)) &&
            SUCCEEDED(converter.p->Initialize(frame.p, GUID_WICPixelFormat32bppBGR, WICBitmapDitherTypeNone, nullptr,
                                              0.0, WICBitmapPaletteTypeCustom))) {
            std::vector<uint32_t> bgr(static_cast<size_t>(width) * height);
            if (SUCCEEDED(converter.p->CopyPixels(nullptr, width * 4, static_cast<UINT>(bgr.size() * 4),
                                                  reinterpret_cast<BYTE*>(bgr.data())))) {
                image.width = static_cast<int>(width);
                image.height = static_cast<int>(height);
                // Swaps the low and high bytes and drops the top byte, so 0x00112233 becomes
                // 0x00332211.
                for (uint32_t p : bgr) image.pixels.push_back(((p >> 16) & 0xFF) | (p & 0xFF00) | ((p & 0xFF) << 16));
            }
        }
    }
    if (SUCCEEDED(init)) CoUninitialize();
    return image;
}

}  // namespace tamrel::platform::win32::e2e
