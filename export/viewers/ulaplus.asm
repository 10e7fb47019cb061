; ULAplus on a 48K Spectrum with the ULAplus. The screen and its 64 palette
; bytes come in one block to a buffer; the viewer writes the palette through
; the ULAplus ports, switches it on and only then copies the screen into
; place, so the picture never shows in the sixteen colours. Then it blacks the
; border and idles with interrupts off.
        include "spectrum.inc"

PAGED           equ 0           ; a 48K machine: no paging port
ULAPLUS_REGISTER equ 0xbf3b     ; out: bits 7-6 the group (00 palette, 01 mode), 5-0 the entry
ULAPLUS_DATA    equ 0xff3b      ; out: the register's value
MODE_GROUP      equ 0x40        ;   the mode register: bit 0 turns the palette on
PALETTE_SIZE    equ 64

        org 0x8000
origin:
start:
        di
        ld sp,stack_top
        ld hl,buffer + SCREEN_SIZE
        ld e,0
palette_entry:
        ld bc,ULAPLUS_REGISTER
        out (c),e
        ld b,ULAPLUS_DATA / 256
        ld a,(hl)
        out (c),a
        inc hl
        inc e
        ld a,e
        cp PALETTE_SIZE
        jr nz,palette_entry
        ld bc,ULAPLUS_REGISTER
        ld a,MODE_GROUP
        out (c),a
        ld b,ULAPLUS_DATA / 256
        ld a,1
        out (c),a
        ld hl,buffer
        ld de,SCREEN
        ld bc,SCREEN_SIZE
        ldir
        xor a
        out (ULA_PORT),a
idle:
        jr idle

        include "tape_loader.inc"

blocks:
        db 0
        dw buffer, SCREEN_SIZE + PALETTE_SIZE
        db END_OF_BLOCKS

        ds 16
stack_top:
buffer:                         ; SCREEN_SIZE + PALETTE_SIZE bytes from the tape

        public origin, start, tape_entry, stack_top, blocks, buffer
