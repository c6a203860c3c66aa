# AddressSanitizer + UndefinedBehaviorSanitizer for every target, with no recovery: the first
# report aborts the process, so a test that trips a sanitizer fails.
set(QX_SANITIZE_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
add_compile_options(${QX_SANITIZE_FLAGS})
add_link_options(${QX_SANITIZE_FLAGS})
