# Hundreds of whole seeded games with their invariants checked after every
# step: minutes under the sanitizers on a busy machine.
set(test_timeout 300)
