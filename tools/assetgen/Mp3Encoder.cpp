/*
 * Turns float samples into MP3 bytes in memory with LAME. The samples become 16-bit PCM and go to
 * the encoder block by block, a flush collects what it still holds, and the Info frame then
 * replaces the blank first frame. The encoder handle, once made, is closed on each way out.
 */
#include "Mp3Encoder.h"

#include <lame/lame.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Synth.h"

namespace assetgen {

std::vector<uint8_t> encodeMp3(const std::vector<float>& samples, int kbps) {
    lame_global_flags* gf = lame_init();
    if (!gf) return {};
    lame_set_num_channels(gf, 1);
    lame_set_mode(gf, MONO);
    lame_set_in_samplerate(gf, kSampleRate);
    lame_set_out_samplerate(gf, kSampleRate);
    lame_set_VBR(gf, vbr_off);
    lame_set_brate(gf, kbps);
    lame_set_quality(gf, 2);
    lame_set_bWriteVbrTag(gf, 1);
    // With no automatic ID3 tag, the blank frame is the very first thing in the output, which the
    // copy to its start relies on.
    lame_set_write_id3tag_automatic(gf, 0);
    if (lame_init_params(gf) < 0) {
        std::fprintf(stderr, "assetgen: the MP3 encoder rejects its settings\n");
        lame_close(gf);
        return {};
    }

    std::vector<short> pcm(samples.size());
    for (size_t i = 0; i < samples.size(); ++i) {
        // Clamping first keeps a sample of 1.2 at 32767; unclamped, it would not fit a short.
        pcm[i] = static_cast<short>(std::lround(std::clamp(samples[i], -1.0f, 1.0f) * 32767.0f));
    }
    std::vector<uint8_t> out;
    // LAME's worst case is 1.25 bytes per sample plus 7200, and the flush may need 7200 by itself.
    std::vector<unsigned char> chunk(8192 + pcm.size() * 5 / 4 + 7200);
    constexpr size_t kBlock = 4096;
    for (size_t at = 0; at < pcm.size(); at += kBlock) {
        int n = static_cast<int>(std::min(kBlock, pcm.size() - at));
        int bytes = lame_encode_buffer(gf, &pcm[at], nullptr, n, chunk.data(), static_cast<int>(chunk.size()));
        if (bytes < 0) {
            lame_close(gf);
            return {};
        }
        out.insert(out.end(), chunk.begin(), chunk.begin() + bytes);
    }
    int bytes = lame_encode_flush(gf, chunk.data(), static_cast<int>(chunk.size()));
    if (bytes < 0) {
        lame_close(gf);
        return {};
    }
    out.insert(out.end(), chunk.begin(), chunk.begin() + bytes);

    // The stream begins with a blank frame held for the Info frame; fill it in now that
    // the length is known (what a file-based encoder does by seeking back).
    unsigned char tag[2880];
    // Has to come after the flush, when the totals are final, and before the close.
    size_t tagBytes = lame_get_lametag_frame(gf, tag, sizeof tag);
    lame_close(gf);
    if (tagBytes == 0 || tagBytes > out.size()) return {};
    std::copy(tag, tag + tagBytes, out.begin());
    return out;
}

}  // namespace assetgen
