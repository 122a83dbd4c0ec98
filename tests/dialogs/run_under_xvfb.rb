# Runs one test of the windows suite in a process and an X server of its own, so that a test
# that crashes or stops the toolkit cannot take the others with it.
require "open3"
require "rbconfig"

file, name = ARGV
abort "usage: run_under_xvfb.rb TEST_FILE TEST_NAME" unless name

# The timeout runs inside xvfb-run, so that its X server is always taken down.
command = ["xvfb-run", "-a", "-s", "-screen 0 800x600x24", "timeout", "60", RbConfig.ruby, file, "-n", name]
out, err, status = Open3.capture3(*command)
print out
$stderr.print err
exit(status.success? ? 0 : 1)
