/* riscv_virt.ld - memory map of qemu's RISC-V "virt" board for the bare-metal runner.
 *   0x80000000  RAM (the board's default 128 MB; the runner uses the first 4 MB): entry,
 *               code, constant tables, .data, .bss, then the stack growing down from 4 MB.
 * qemu loads the ELF's segments directly, so .data needs no copy from a load image; the
 * start-up code copies anyway (a no-op here) so that the same code runs from flash.
 * The runner must have no static constructors (.init_array): the library and the runner use
 * constant initialisation only, and the start-up code runs none. */
MEMORY
{
    RAM (rwx) : ORIGIN = 0x80000000, LENGTH = 4M
}

ENTRY(qx_start)

SECTIONS
{
    .text :
    {
        KEEP(*(.text.qx_start))
        *(.text .text.*)
        *(.rodata .rodata.* .srodata .srodata.*)
        . = ALIGN(4);
    } > RAM

    .init_array :
    {
        KEEP(*(.preinit_array .init_array .init_array.* .ctors .ctors.*))
    } > RAM
    ASSERT(SIZEOF(.init_array) == 0, "static constructors are not supported: use constant initialisation")

    .data :
    {
        . = ALIGN(4);
        __qx_data_start = .;
        *(.data .data.* .sdata .sdata.*)
        . = ALIGN(4);
        __qx_data_end = .;
    } > RAM
    __qx_data_load = LOADADDR(.data);

    .bss (NOLOAD) :
    {
        . = ALIGN(4);
        __qx_bss_start = .;
        *(.bss .bss.* .sbss .sbss.* COMMON)
        . = ALIGN(4);
        __qx_bss_end = .;
    } > RAM

    __qx_stack_top = ORIGIN(RAM) + LENGTH(RAM);
}
