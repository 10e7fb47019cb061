; Normal Screen on a 48K Spectrum. The screen is already in place at 0x4000;
; the viewer blacks the border and idles with interrupts off, so the ROM's
; interrupt routine never runs and nothing writes to the screen again.
        include "spectrum.inc"

        org 0x8000
origin:
start:
        di
        ld sp,stack_top
        xor a
        out (ULA_PORT),a
idle:
        jr idle

        ds 8                    ; the stack: a snapshot keeps the start address on it
stack_top:

        public origin, start, stack_top
