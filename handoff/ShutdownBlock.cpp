/*
 * Ties a shutdown reason to an object's lifetime; the shared active flag is set even when the host
 * supplies no window.
 */
#include "handoff/ShutdownBlock.h"

#include "handoff/Host.h"

namespace Main {
TShutdownBlockCalls ShutdownBlockCalls;

TShutdownBlock::TShutdownBlock() : window_(Host().BlockOwner()) {
    active_ = true;
    if (window_)
        ShutdownBlockCalls.Create(window_, L"分析用のブックを実行中です。表計算ソフトを終了して"
                                           L"からもう一度お試し下さい。");
}

TShutdownBlock::~TShutdownBlock() {
    active_ = false;
    if (window_) ShutdownBlockCalls.Destroy(window_);
}
} // namespace Main
