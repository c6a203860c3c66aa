/* mps2_an385.ld - memory map of the MPS2 AN385 board as qemu models it (also used for the
 * Cortex-M0 build: the board runs ARMv6-M code unchanged).
 *   0x00000000  4 MB SSRAM: vector table, code, constant tables, initial values of .data
 *   0x20000000  4 MB SSRAM: .data, .bss, then the stack growing down from the top
 * The runner must have no static constructors (.init_array): the library and the runner use
 * constant initialisation only, and the start-up code runs none. */
MEMORY
{
    ROM (rx)  : ORIGIN = 0x00000000, LENGTH = 4M
    RAM (rwx) : ORIGIN = 0x20000000, LENGTH = 4M
}

ENTRY(qx_reset_handler)

SECTIONS
{
    .text :
    {
        KEEP(*(.vectors))
        *(.text .text.*)
        *(.rodata .rodata.*)
        . = ALIGN(4);
    } > ROM

    .ARM.exidx :
    {
        *(.ARM.exidx* .gnu.linkonce.armexidx.*)
    } > ROM

    .init_array :
    {
        KEEP(*(.preinit_array .init_array .init_array.* .ctors .ctors.*))
    } > ROM
    ASSERT(SIZEOF(.init_array) == 0, "static constructors are not supported: use constant initialisation")

    .data :
    {
        . = ALIGN(4);
        __qx_data_start = .;
        *(.data .data.*)
        . = ALIGN(4);
        __qx_data_end = .;
    } > RAM AT > ROM
    __qx_data_load = LOADADDR(.data);

    .bss (NOLOAD) :
    {
        . = ALIGN(4);
        __qx_bss_start = .;
        *(.bss .bss.* COMMON)
        . = ALIGN(4);
        __qx_bss_end = .;
    } > RAM

    __qx_stack_top = ORIGIN(RAM) + LENGTH(RAM);
}
